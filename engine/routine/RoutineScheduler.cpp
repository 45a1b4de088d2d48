#include "engine/routine/RoutineScheduler.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

using detail::RoutineTask;
using detail::WaitKind;

// Lets a wait of whole frames end on its frame despite the float rounding of
// the clock; far below any frame length.
constexpr double kTimeTolerance = 1e-4;

std::string Where(const RoutineTask& task) {
  Component* owner = task.owner.Get();
  return owner ? std::string(owner->TypeName()) + ".routine" : std::string("routine");
}

void LogFailure(const RoutineTask& task, const std::exception_ptr& error) {
  CatchAndLog([&] { return Where(task); }, [&] { std::rethrow_exception(error); });
}

bool WaitOver(const RoutineTask& task, const TimeState& time) {
  if (time.frame_count <= task.wait_frame) return false;
  const auto& wait = task.wait;
  switch (wait.kind) {
    case WaitKind::Frame:
      return true;
    case WaitKind::ScaledTime:
      return time.time + kTimeTolerance >= wait.seconds;
    case WaitKind::RealTime:
      return time.realtime_since_startup + kTimeTolerance >= wait.seconds;
    case WaitKind::Until:
      return (*wait.predicate)();
    case WaitKind::While:
      return !(*wait.predicate)();
    case WaitKind::Routine:
      return !wait.routine->IsRunning();
    case WaitKind::Operation:
      return wait.operation->isDone();
  }
  return true;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  // A frame's locals may start or stop routines as they go.
  while (!tasks_.empty()) {
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& task : tasks) {
      if (!task->ended) End(*task);
    }
  }
}

Coroutine RoutineScheduler::Start(Routine routine, Component* owner) {
  detail::RoutineFrame frame = routine.Release();
  if (!frame) {
    Log::Error("a routine was started without a coroutine");
    return {};
  }
  if (owner && (owner->Token().expired() || !owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
    frame.destroy();
    std::string name = owner->gameObject() ? owner->gameObject()->name() : std::string();
    Log::Error("routine not started: game object '" + name + "' is inactive");
    return {};
  }
  auto task = std::make_shared<Task>();
  task->root = frame;
  task->current = frame;
  task->owner = owner;
  task->has_owner = owner != nullptr;
  frame.promise().task = task.get();
  tasks_.push_back(task);
  Step(*task);
  return Coroutine(task);
}

void RoutineScheduler::Stop(const Coroutine& routine) {
  if (auto task = routine.task_.lock()) Kill(*task);
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (!owner) return;
  // Destroying a frame may start routines: walk by index.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    Task& task = *tasks_[i];
    if (task.has_owner && task.owner.Get() == owner) Kill(task);
  }
}

void RoutineScheduler::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Routines) Tick();
}

void RoutineScheduler::Tick() {
  const TimeState& time = Engine::Current().time();
  // Routines started during the pass have run their first step already; the
  // vector may grow, but the tasks it points to stay put.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Task& task = *tasks_[i];
    if (task.ended) continue;
    if (task.stop_requested || task.OwnerLost()) {
      Kill(task);
      continue;
    }
    bool over = false;
    if (!CatchAndLog([&] { return Where(task); }, [&] { over = WaitOver(task, time); })) {
      Kill(task);
      continue;
    }
    if (over) Step(task);
  }
  Compact();
}

void RoutineScheduler::Step(Task& task) {
  task.running = true;
  task.current.resume();
  task.running = false;
  if (task.root.done()) {
    if (auto error = task.root.promise().error) LogFailure(task, error);
    End(task);
  } else if (task.stop_requested || task.OwnerLost()) {
    End(task);
  } else {
    Arm(task);
  }
}

void RoutineScheduler::Arm(Task& task) {
  const TimeState& time = Engine::Current().time();
  task.wait_frame = time.frame_count;
  if (task.wait.kind == WaitKind::ScaledTime) task.wait.seconds += time.time;
  if (task.wait.kind == WaitKind::RealTime) task.wait.seconds += time.realtime_since_startup;
}

void RoutineScheduler::Kill(Task& task) {
  if (task.ended) return;
  if (task.running) {
    task.stop_requested = true;  // its frame is on the call stack
    return;
  }
  End(task);
}

void RoutineScheduler::End(Task& task) {
  task.ended = true;
  has_ended_ = true;
  task.current = {};
  // Marked ended first: the frame's locals may stop routines as they go.
  if (auto root = std::exchange(task.root, {})) root.destroy();
}

void RoutineScheduler::Compact() {
  if (!has_ended_) return;
  std::erase_if(tasks_, [](const std::shared_ptr<Task>& task) { return task->ended; });
  has_ended_ = false;
}

}  // namespace engine

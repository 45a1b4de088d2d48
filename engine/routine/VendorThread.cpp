#include "engine/routine/VendorThread.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/routine/MainThreadQueue.h"

namespace engine {
namespace {

using WallClock = std::chrono::steady_clock;

// How long a release waits for its task to run before it goes on without it.
constexpr std::chrono::milliseconds kTaskRunWait{5000};

struct Registry {
  std::mutex mutex;
  std::vector<VendorThread*> threads;
};

// Never destroyed: stand-ins held in statics end after it otherwise.
Registry& Threads() {
  static auto* registry = new Registry;
  return *registry;
}

// The clock that delays count on, read by every thread that posts.
struct DelayClock {
  std::atomic<bool> manual{false};
  // The engine's time as the main thread last published it: where a delay starts.
  std::atomic<double> now{0};
  // One post order over every thread, so that releases can follow it.
  std::atomic<std::uint64_t> next_order{0};
  Engine* made_for = nullptr;  // main thread only
};

void OnEngineReset(DelayClock& clock);

// At namespace scope, not first use: the first engine must set the clock up
// before any stand-in posts.
PerEngine<DelayClock> g_clock(OnEngineReset);

double WallNow() { return std::chrono::duration<double>(WallClock::now().time_since_epoch()).count(); }

WallClock::time_point WallTime(double seconds) {
  return WallClock::time_point(std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(seconds)));
}

}  // namespace

// Releases the tasks due on a manual clock, in the Deliver phase of each frame.
class VendorTaskRelease : public EngineService {
 public:
  static constexpr ServiceOrder kOrder = ServiceOrder::VendorThreads;

  void OnPhase(FramePhase phase) override {
    if (phase != FramePhase::Deliver) return;
    g_clock->now = Engine::Current().time().realtime_since_startup;
    ReleaseDue();
  }

  // Main thread. A released task may post more that are due at once; they
  // run in the same pass.
  static void ReleaseDue() {
    std::uint64_t order = 0;
    while (VendorThread* thread = ReleaseFirstDue(order)) {
      std::unique_lock lock(thread->mutex_);
      if (!thread->idle_.wait_for(lock, kTaskRunWait, [&] { return thread->HasRun(order); })) {
        Log::Warning("a vendor thread's task is still running; the frame goes on without it");
      }
    }
  }

 private:
  // The first due task of every thread that is not busy, marked for its
  // thread to run; null when none is due.
  static VendorThread* ReleaseFirstDue(std::uint64_t& order) {
    struct Candidate {
      double due;
      std::uint64_t order;
      VendorThread* thread;
    };
    const double now = g_clock->now;
    std::optional<Candidate> first;
    std::lock_guard registry(Threads().mutex);
    for (VendorThread* thread : Threads().threads) {
      std::lock_guard lock(thread->mutex_);
      // A task that ran past its wait holds back the rest of its thread.
      if (thread->Busy()) continue;
      for (const VendorThread::Task& task : thread->tasks_) {
        if (!task.on_engine_clock || task.due > now) continue;
        if (!first || std::tie(task.due, task.order) < std::tie(first->due, first->order)) {
          first = Candidate{task.due, task.order, thread};
        }
      }
    }
    if (!first) return nullptr;
    std::lock_guard lock(first->thread->mutex_);
    for (VendorThread::Task& task : first->thread->tasks_) task.released |= task.order == first->order;
    first->thread->wake_.notify_all();
    order = first->order;
    return first->thread;
  }
};

namespace {

// Runs as an engine is made and again as it ends.
void OnEngineReset(DelayClock& clock) {
  Engine* engine = Engine::TryCurrent();
  if (engine == clock.made_for) {  // the engine is ending
    clock.made_for = nullptr;
    clock.manual = false;
    return;
  }
  clock.made_for = engine;
  clock.now = 0;
  clock.manual = engine->options().manual_clock;
  if (clock.manual) engine->Service<VendorTaskRelease>();
}

bool ReleasesHere() { return g_clock->manual && MainThreadQueue::IsMainThread(); }

}  // namespace

VendorThread::VendorThread() {
  std::lock_guard lock(Threads().mutex);
  Threads().threads.push_back(this);
}

VendorThread::~VendorThread() {
  Stop();
  std::lock_guard lock(Threads().mutex);
  std::erase(Threads().threads, this);
}

bool VendorThread::WaitAllIdle(std::chrono::milliseconds timeout) {
  const auto deadline = WallClock::now() + timeout;
  if (ReleasesHere()) VendorTaskRelease::ReleaseDue();
  std::vector<VendorThread*> threads;
  {
    std::lock_guard lock(Threads().mutex);
    threads = Threads().threads;
  }
  for (VendorThread* thread : threads) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - WallClock::now());
    if (!thread->WaitIdle(std::max(left, std::chrono::milliseconds(0)))) return false;
  }
  return true;
}

bool VendorThread::AllIdle() {
  std::lock_guard registry(Threads().mutex);
  return std::none_of(Threads().threads.begin(), Threads().threads.end(), [](VendorThread* thread) {
    std::lock_guard lock(thread->mutex_);
    return thread->running_task_ || !thread->tasks_.empty();
  });
}

void VendorThread::Post(int delay_ms, std::function<void()> task) {
  if (!task) return;
  const bool manual = g_clock->manual;
  const double due = (manual ? g_clock->now.load() : WallNow()) + std::max(0, delay_ms) / 1000.0;
  const std::uint64_t order = g_clock->next_order++;
  std::lock_guard lock(mutex_);
  if (stopping_) return;  // posted while the thread is being stopped: dropped with the rest
  tasks_.push_back({due, order, manual, false, std::move(task)});
  if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  wake_.notify_all();
}

void VendorThread::Stop() {
  std::vector<Task> dropped;
  std::thread worker;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(tasks_);
    worker = std::move(thread_);
    wake_.notify_all();
  }
  if (worker.joinable()) worker.join();
  std::lock_guard lock(mutex_);
  stopping_ = false;
  idle_.notify_all();
}

bool VendorThread::WaitIdle(std::chrono::milliseconds timeout) {
  if (ReleasesHere()) VendorTaskRelease::ReleaseDue();
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, timeout, [this] { return NothingDueLocked(); });
}

bool VendorThread::NothingDueLocked() const {
  if (running_task_) return false;
  const double now = g_clock->now;
  return std::none_of(tasks_.begin(), tasks_.end(),
                      [now](const Task& t) { return !t.on_engine_clock || t.released || t.due <= now; });
}

bool VendorThread::Busy() const {
  return running_task_ || std::any_of(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.released; });
}

bool VendorThread::HasRun(std::uint64_t order) const {
  if (running_task_ && running_order_ == order) return false;
  return std::none_of(tasks_.begin(), tasks_.end(), [order](const Task& t) { return t.order == order; });
}

// The first task that may run now: released, or due on the wall clock.
std::vector<VendorThread::Task>::iterator VendorThread::NextToRun() {
  const double wall = WallNow();
  auto next = tasks_.end();
  for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
    if (!(it->on_engine_clock ? it->released : it->due <= wall)) continue;
    if (next == tasks_.end() || std::tie(it->due, it->order) < std::tie(next->due, next->order)) next = it;
  }
  return next;
}

void VendorThread::Loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    auto next = NextToRun();
    if (next == tasks_.end()) {
      idle_.notify_all();
      // Tasks on the engine's clock wait for their release; the rest for the
      // earliest due time (a copy: a Post while waiting may move the tasks).
      std::optional<double> wall_due;
      for (const Task& t : tasks_) {
        if (!t.on_engine_clock && (!wall_due || t.due < *wall_due)) wall_due = t.due;
      }
      if (wall_due) {
        wake_.wait_until(lock, WallTime(*wall_due));
      } else {
        wake_.wait(lock);
      }
      continue;
    }
    std::function<void()> run = std::move(next->run);
    running_order_ = next->order;
    tasks_.erase(next);
    running_task_ = true;
    lock.unlock();
    CatchAndLog("vendor thread task", run);
    run = nullptr;  // captures go here, outside the lock
    lock.lock();
    running_task_ = false;
    idle_.notify_all();
  }
}

}  // namespace engine

#include "engine/routine/MainThreadQueue.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Shared by the threads that enqueue; none of them touches the engine.
struct SharedQueue {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
  std::atomic<std::thread::id> main_thread{};
};

SharedQueue& Shared() {
  static SharedQueue queue;
  return queue;
}

void DropPending() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(Shared().mutex);
    dropped.swap(Shared().pending);
  }
  // Destroyed outside the lock: an action's captures may enqueue as they go.
}

// Resets run as an engine is made and again as it ends. The queue is made
// with the engine because the first action may come from another thread,
// which must not reach the engine's service table.
void OnEngineReset() {
  static Engine* made = nullptr;
  DropPending();
  Engine* engine = Engine::TryCurrent();
  if (engine == made) {  // the engine is ending
    made = nullptr;
    return;
  }
  made = engine;
  Shared().main_thread = std::this_thread::get_id();
  engine->Service<MainThreadQueue>();
}

[[maybe_unused]] const bool kResetRegistered = (Engine::RegisterReset(OnEngineReset), true);

}  // namespace

void MainThreadQueue::Enqueue(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(Shared().mutex);
  Shared().pending.push_back(std::move(action));
}

bool MainThreadQueue::IsMainThread() { return std::this_thread::get_id() == Shared().main_thread.load(); }

bool MainThreadQueue::Empty() {
  std::lock_guard lock(Shared().mutex);
  return Shared().pending.empty();
}

void MainThreadQueue::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Deliver) Drain();
}

void MainThreadQueue::Drain() {
  {
    std::lock_guard lock(Shared().mutex);
    if (Shared().pending.empty()) return;
    // Swapping keeps both vectors' storage, so a steady flow does not allocate.
    draining_.swap(Shared().pending);
  }
  for (auto& action : draining_) CatchAndLog("main-thread queue", action);
  draining_.clear();
}

}  // namespace engine

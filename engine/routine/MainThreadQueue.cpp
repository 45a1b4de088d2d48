#include "engine/routine/MainThreadQueue.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"

namespace engine {
namespace {

// Shared by the threads that enqueue; none of them touches the engine.
struct SharedQueue {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
  std::atomic<std::thread::id> main_thread{};
  Engine* made_for = nullptr;  // main thread only
};

void DropPending(SharedQueue& queue) {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(queue.mutex);
    dropped.swap(queue.pending);
  }
  // Destroyed outside the lock: an action's captures may enqueue as they go.
}

// Runs as an engine is made and again as it ends. The queue is made with the
// engine because the first action may come from another thread, which must
// not reach the engine's service table.
void OnEngineReset(SharedQueue& queue) {
  DropPending(queue);
  Engine* engine = Engine::TryCurrent();
  if (engine == queue.made_for) {  // the engine is ending
    queue.made_for = nullptr;
    return;
  }
  queue.made_for = engine;
  queue.main_thread = std::this_thread::get_id();
  engine->Service<MainThreadQueue>();
}

// At namespace scope, not first use: every engine needs its queue made.
PerEngine<SharedQueue> g_shared(OnEngineReset);

SharedQueue& Shared() { return *g_shared; }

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

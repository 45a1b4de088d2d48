#pragma once
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// Hands work from any thread to the main thread. Actions run in the Deliver
// phase of the next frame, in the order they were enqueued, each under
// catch-and-log; an action enqueued while the queue drains runs a frame later.
// Every engine gets its queue as it is made, so another thread never has to
// reach into the engine; actions left over when an engine ends are dropped.
class MainThreadQueue : public EngineService {
 public:
  static constexpr ServiceOrder kOrder = ServiceOrder::MainThreadQueue;
  // Any thread.
  static void Enqueue(std::function<void()> action);
  // Whether the caller runs on the thread that made the current engine.
  static bool IsMainThread();
  // Whether no action waits for the next frame (any thread).
  static bool Empty();

  void OnPhase(FramePhase phase) override;

 private:
  void Drain();
  std::vector<std::function<void()>> draining_;
};

}  // namespace engine

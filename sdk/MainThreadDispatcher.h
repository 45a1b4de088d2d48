#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace QOR {

// The engine's main-thread queue as the SDK sees it. Any thread may enqueue,
// also before any dispatcher component exists. Actions run in the next
// frame, in order, outside the queue's lock (a worker that enqueues never
// waits for a pass); one that throws is logged and the rest still run.
// An action enqueued by a running action runs in the frame after.
class MainThreadDispatcher : public engine::Component {
 public:
  const char* TypeName() const override { return "MainThreadDispatcher"; }
  bool WantsFrameCalls() const override { return false; }

  // The component woken most recently, while it lives; null otherwise.
  static MainThreadDispatcher* Instance();
  // Any thread. An empty action is skipped.
  static void Enqueue(std::function<void()> action);

  void Awake() override;
};

}  // namespace QOR

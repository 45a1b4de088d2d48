#pragma once
#include <chrono>
#include <functional>

namespace engine {

// The simulated native side's own thread. Java calls into proxies and engine
// messages start here, as they start on a phone's binder and UI threads.
// Tasks run in order, each under catch-and-log; an engine's end stops the
// thread and drops what was left.
class NativeThread {
 public:
  // Any thread.
  static void Post(std::function<void()> task);
  // Runs once that many milliseconds have passed (on the engine's clock
  // when it is manual: a VendorThread), after the tasks due earlier; tasks
  // due at the same time run in the order they were posted.
  static void PostAfter(int delayMs, std::function<void()> task);
  static bool IsCurrent();
  // Waits until every task due so far has run; false when the wait ran out.
  static bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Stops and joins the thread, dropping pending tasks; the next Post starts it again.
  static void Shutdown();
};

}  // namespace engine

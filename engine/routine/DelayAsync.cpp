/*
 * Starts a routine without an owner that waits in real time, then calls the continuation unless it
 * is empty; 1500 milliseconds become 1.5 seconds.
 */
#include "engine/routine/DelayAsync.h"

#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

Routine Delay(float seconds, std::function<void()> continuation) {
  co_await WaitForSecondsRealtime(seconds);
  if (continuation) continuation();
}

}  // namespace

Coroutine DelayAsync(int milliseconds, std::function<void()> continuation) {
  return Engine::Current().Service<RoutineScheduler>().Start(Delay(milliseconds / 1000.0f, std::move(continuation)));
}

}  // namespace engine

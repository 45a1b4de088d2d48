#pragma once
#include <functional>

#include "engine/routine/Routine.h"

namespace engine {

// Runs the continuation on the main thread, in the routine phase of the first
// frame by which that many milliseconds of real time have passed (never the
// calling frame). Call it on the main thread; stop the returned routine
// (RoutineScheduler::Stop) to cancel.
Coroutine DelayAsync(int milliseconds, std::function<void()> continuation);

}  // namespace engine

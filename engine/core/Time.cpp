/*
 * Reads the current engine's clock afresh on each call. During a fixed step the scaled time and
 * delta switch to their fixed counterparts, while the unscaled ones do not. A negative time scale
 * is stored as zero.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

static TimeState& T() { return Engine::Current().time(); }

float Time::deltaTime() { return T().in_fixed_step ? T().fixed_delta_time : T().delta_time; }
float Time::unscaledDeltaTime() { return T().unscaled_delta_time; }
float Time::time() { return T().in_fixed_step ? T().fixed_time : T().time; }
float Time::unscaledTime() { return T().unscaled_time; }
double Time::realtimeSinceStartup() { return T().realtime_since_startup; }
float Time::fixedDeltaTime() { return T().fixed_delta_time; }
std::int64_t Time::frameCount() { return T().frame_count; }
float Time::timeScale() { return T().time_scale; }
void Time::set_timeScale(float scale) { T().time_scale = scale < 0 ? 0 : scale; }

}  // namespace engine

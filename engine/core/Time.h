#pragma once
#include <cstdint>

namespace engine {

// Frame time of the current engine.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static double realtimeSinceStartup();
  static float fixedDeltaTime();
  static std::int64_t frameCount();
  static float timeScale();
  static void set_timeScale(float scale);
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seedable generator of the process.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  // Integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  // Float in [min, max].
  static float Range(float min, float max);
  static float value();  // [0, 1]
  static std::mt19937& Generator();
};

}  // namespace engine

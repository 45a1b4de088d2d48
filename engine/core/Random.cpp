#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Generator() {
  static std::mt19937 generator(12345u);
  return generator;
}

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Drawn from the raw stream so that results do not depend on the library's distributions.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  std::uint64_t draw = (static_cast<std::uint64_t>(Generator()()) << 32) | Generator()();
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  return min + (max - min) * value();
}

float Random::value() { return static_cast<float>(Generator()()) / 4294967295.0f; }

}  // namespace engine

#pragma once

namespace zemora {

// One reward tier: chosen while the lifetime cash total is below threshold.
struct RewardTier {
  static constexpr double kUnbounded = -1;
  double threshold = kUnbounded;
  double base = 0;  // never negative
  float jitter = 0;
};

}  // namespace zemora

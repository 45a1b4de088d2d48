#pragma once
#include <vector>

#include "game/RewardTier.h"

namespace zemora {

// Reward amounts from tier lists, chosen by the player's lifetime cash total.
class RewardRules {
 public:
  // The first tier whose threshold is above total (strictly) or unbounded;
  // else the last tier; null for an empty list.
  static const RewardTier* ChooseTier(const std::vector<RewardTier>& tiers, double total);

  // The chosen tier's base plus a uniform draw in [-jitter, +jitter],
  // rounded to the cash decimals, never below 0. An empty list pays 0.
  static double RewardForTiers(const std::vector<RewardTier>& tiers);
};

}  // namespace zemora

#pragma once
#include <string>
#include <vector>

#include "game/config/RewardTier.h"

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

  // Cash texts: the amount rounded to the type's decimals, invariant, with
  // the inline cash icon, alone, or after the currency symbol.
  static std::string FormatCashWithIcon(double amount, int type);
  static std::string FormatCash(double amount, int type);
  static std::string FormatCashWithSymbol(double amount, int type);

  static double GetCashBalance();
  static std::string GetCashBalanceText();
};

}  // namespace zemora

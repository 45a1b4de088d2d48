/*
 * Turns tier lists into cash amounts and amounts into display text. The lifetime total picks the
 * tier, a random draw and rounding make the amount, and the current balance plays no part in it.
 * Nothing is credited here: the amount is only returned.
 */
#include "game/economy/RewardRules.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/NumberFormat.h"
#include "game/economy/CurrencyManager.h"

namespace zemora {

const RewardTier* RewardRules::ChooseTier(const std::vector<RewardTier>& tiers, double total) {
  for (const auto& tier : tiers) {
    // List order decides. With thresholds 10, 50 and unbounded, a total of 10 skips the first tier
    // (10 > 10 is false) and takes the 50 one. The pointer aims into the caller's vector, so it
    // lasts no longer than that.
    if (tier.threshold > total || tier.threshold == RewardTier::kUnbounded) return &tier;
  }
  return tiers.empty() ? nullptr : &tiers.back();
}

double RewardRules::RewardForTiers(const std::vector<RewardTier>& tiers) {
  if (tiers.empty()) {
    engine::Log::Error("RewardRules: the reward has no tiers; it pays 0");
    return 0;
  }
  int digits = CurrencyManager::GetDecimalDigits(CurrencyManager::kCash);
  const RewardTier& tier = *ChooseTier(tiers, CurrencyManager::GetTotal(CurrencyManager::kCash));
  double amount = engine::RoundHalfEven(tier.base + engine::Random::Range(-tier.jitter, tier.jitter), digits);
  // A jitter above the base could draw a debit; also keeps -0 out of the texts.
  return amount > 0 ? amount : 0.0;
}

std::string RewardRules::FormatCash(double amount, int type) {
  return engine::FormatDouble(engine::RoundHalfEven(amount, CurrencyManager::GetDecimalDigits(type)));
}

std::string RewardRules::FormatCashWithIcon(double amount, int type) { return "<sprite=0>" + FormatCash(amount, type); }

std::string RewardRules::FormatCashWithSymbol(double amount, int type) {
  return CurrencyManager::GetCurrencySymbol() + FormatCash(amount, type);
}

double RewardRules::GetCashBalance() { return CurrencyManager::GetBalance(CurrencyManager::kCash); }

std::string RewardRules::GetCashBalanceText() { return CurrencyManager::GetBalanceText(CurrencyManager::kCash); }

}  // namespace zemora

/*
 * Checks how RewardRules picks a tier by the lifetime cash total and turns its base and jitter
 * into a rounded amount. ChooseTier is handed the total, while RewardForTiers takes it from
 * CurrencyManager, so tests add cash to move between tiers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/NumberFormat.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/RewardRules.h"
#include "tests/game/GameTestSupport.h"

using engine::LogCapture;
using engine::LogLevel;
using zemora::CurrencyManager;
using zemora::RewardRules;
using zemora::RewardTier;

namespace game_test {
namespace {

using RewardRulesTest = GameTest;

constexpr double kUnbounded = RewardTier::kUnbounded;

// The first tier whose threshold lies above the total wins. The result points into the caller's
// list, so subtracting data() gives its index, and an empty list gives null.
TEST_F(RewardRulesTest, TheTierIsChosenByTheLifetimeTotal) {
  const std::vector<RewardTier> tiers = {{20, 0.3, 0}, {100, 0.15, 0}, {kUnbounded, 0.01, 0}};
  const std::vector<RewardTier> bounded = {{20, 0.3, 0}, {100, 0.15, 0}};
  struct Case {
    const std::vector<RewardTier>* list;
    double total;
    std::size_t tier;
  };
  const Case cases[] = {
      {&tiers, 0, 0},     {&tiers, 19.99, 0}, {&tiers, 20, 1},  // equal to a threshold skips it
      {&tiers, 99, 1},    {&tiers, 100, 2},   {&tiers, 1e9, 2},
      {&bounded, 150, 1},  // above every threshold: the last tier
  };
  for (const auto& c : cases) {
    const RewardTier* chosen = RewardRules::ChooseTier(*c.list, c.total);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen - c.list->data(), static_cast<std::ptrdiff_t>(c.tier)) << c.total;
  }
  EXPECT_EQ(RewardRules::ChooseTier({}, 5), nullptr);
  // An unbounded tier early in the list catches every total.
  const std::vector<RewardTier> early = {{kUnbounded, 1, 0}, {1000, 2, 0}};
  EXPECT_EQ(RewardRules::ChooseTier(early, 5), &early[0]);
}

// 0.125 is exact in binary and therefore a true tie: half-even gives 0.12 where half-up would give
// 0.13. After the debit the balance is back at 0, yet the total stays 20; choosing by balance
// would pay 0.3 again.
TEST_F(RewardRulesTest, TheAmountFollowsTheTotalAsItGrows) {
  const std::vector<RewardTier> tiers = {{20, 0.3, 0}, {kUnbounded, 0.125, 0}};
  EXPECT_DOUBLE_EQ(RewardRules::RewardForTiers(tiers), 0.3);
  CurrencyManager::AddCurrency(CurrencyManager::kCash, 20);
  EXPECT_DOUBLE_EQ(RewardRules::RewardForTiers(tiers), 0.12);  // rounded to the cash digits, ties to even
  CurrencyManager::AddCurrency(CurrencyManager::kCash, -20);   // a debit leaves the total where it was
  EXPECT_DOUBLE_EQ(RewardRules::RewardForTiers(tiers), 0.12);
}

// A base of 0.05 with jitter 0.5 spans -0.45 to 0.55, so some draws must be floored at 0. The
// signbit check catches -0.0, which compares equal to 0. The fixed seed makes the draws
// repeatable.
TEST_F(RewardRulesTest, TheJitterStaysWithinItsRangeAndNeverPaysBelowZero) {
  engine::Random::InitState(7);
  const std::vector<RewardTier> wide = {{kUnbounded, 1, 0.5f}};
  const std::vector<RewardTier> aboveBase = {{kUnbounded, 0.05, 0.5f}};
  bool varied = false;
  bool floored = false;
  double first = RewardRules::RewardForTiers(wide);
  for (int i = 0; i < 100; ++i) {
    double amount = RewardRules::RewardForTiers(wide);
    EXPECT_GE(amount, 0.5);
    EXPECT_LE(amount, 1.5);
    EXPECT_EQ(amount, engine::RoundHalfEven(amount, 2));  // already at the cash digits
    varied |= amount != first;
    double low = RewardRules::RewardForTiers(aboveBase);
    EXPECT_GE(low, 0);
    EXPECT_FALSE(std::signbit(low));
    floored |= low == 0;
  }
  EXPECT_TRUE(varied);
  EXPECT_TRUE(floored);
}

// An empty list pays 0 and logs an error instead of dereferencing the null tier.
TEST_F(RewardRulesTest, AnEmptyTierListPaysNothing) {
  LogCapture log;
  EXPECT_DOUBLE_EQ(RewardRules::RewardForTiers({}), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no tiers"));
}

}  // namespace
}  // namespace game_test

/*
 * Checks how the game and H5 records are built from JSON modules: taken from what is served,
 * replaced by shipped values where that is absent or malformed, and raised to a minimum where a
 * number is too low. A test serves module text through the fixture, calls the loaders, then reads
 * the records back through static accessors of GameConfigs and H5ControlConfig. Serving has to
 * come before loading, and a LogCapture has to exist before the call whose messages are examined.
 * Records and currency are static state, so loops that load or add cash repeatedly call StartFresh
 * at the top of each round.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/GameConfigs.h"
#include "game/config/H5ControlConfig.h"
#include "game/config/ShippedConfig.h"
#include "game/economy/AnalyticsEventNames.h"
#include "game/economy/CurrencyManager.h"
#include "tests/game/GameTestSupport.h"

using engine::LogCapture;
using engine::LogLevel;
using zemora::AnalyticsEventNames;
using zemora::ComboRewardConfig;
using zemora::CurrencyManager;
using zemora::GameConfigs;
using zemora::H5ControlConfig;
using zemora::RewardTier;
using zemora::ShippedConfig;

namespace game_test {
namespace {

using GameConfigsTest = GameTest;

// Compares whole JSON values, so changing one side alone, even by a single member, fails here. The
// presence check is an ASSERT because at() throws on a missing key.
TEST_F(GameConfigsTest, TheShippedDocumentHoldsWhatThePeerServerServes) {
  auto served = ServedModules();
  for (const char* module : {"gameCommon", "gameReward", "wheel", "currency", "h5Control", "withdraw"}) {
    ASSERT_TRUE(served.contains(module)) << module;
    EXPECT_EQ(ShippedConfig::Module(module), served.at(module)) << module;
  }
}

// A number of a record and the served member (a JSON pointer) it comes from.
struct ServedField {
  // The auto parameter makes this constructor a template, so int, float and double members fit in
  // one table. Widening an int or a float to double loses nothing.
  ServedField(const char* served, auto read) : served(served), read(static_cast<double>(read)) {}
  const char* served;
  double read;
};

// Ties each record member to the served JSON member it is read from, so a member filled from the
// wrong key shows up under its pointer text. The expected numbers come from the served document
// itself and need no update when that document changes, apart from the literal checks at the end.
TEST_F(GameConfigsTest, EveryRecordIsReadFromTheServedDocument) {
  ServeAll(ServedModules());
  LogCapture log;
  GameConfigs::LoadGameConfig();
  H5ControlConfig::LoadH5ControlConfig();
  for (const auto& entry : log.Entries()) {
    // Only the SDK configuration's own note on its plain-HTTP test server.
    if (entry.level != LogLevel::Info) {
      // rfind with start position 0 can match only at the very beginning, so this is a prefix
      // test. A warning that merely mentions the prefix further on still fails.
      EXPECT_EQ(entry.text.rfind("QORConfig:", 0), 0u) << entry.text;
    }
  }

  const auto& common = GameConfigs::gameCommonConfig();
  const auto& reward = GameConfigs::gameRewardConfig();
  const auto& wheel = GameConfigs::wheelConfig();
  // These sizes are asserted, not just expected, because the code below indexes as far as
  // tiers[3], comboThresholds[1], slots[6] and h5Rewards()[1]. With a shorter list it would read
  // out of bounds instead of reporting a failure.
  ASSERT_EQ(reward.mergeReward.tiers.size(), 4u);
  ASSERT_EQ(reward.comboReward.comboThresholds.size(), 3u);
  ASSERT_EQ(wheel.slots.size(), 7u);
  ASSERT_EQ(H5ControlConfig::h5Rewards().size(), 2u);
  ASSERT_EQ(H5ControlConfig::iconTypes().size(), 2u);

  // Each number of the records against the served member it is read from.
  const ServedField fields[] = {
      {"/gameCommon/spawnConfig/minCount", common.spawnConfig.minCount},
      {"/gameCommon/spawnConfig/maxCount", common.spawnConfig.maxCount},
      {"/gameCommon/propConfig/initialCount", common.propConfig.initialCount},
      {"/gameCommon/propConfig/perVideoCount", common.propConfig.perVideoCount},
      {"/gameCommon/rateUsConfig/cashThreshold", common.rateUsConfig.cashThreshold},
      {"/gameReward/mergeReward/tiers/0/threshold", reward.mergeReward.tiers[0].threshold},
      {"/gameReward/mergeReward/tiers/0/base", reward.mergeReward.tiers[0].base},
      {"/gameReward/mergeReward/tiers/0/jitter", reward.mergeReward.tiers[0].jitter},
      {"/gameReward/maxBallReward/multiplier", reward.maxBallReward.multiplier},
      {"/gameReward/maxBallReward/freeClaims", reward.maxBallReward.freeClaims},
      {"/gameReward/comboReward/multiplier", reward.comboReward.multiplier},
      {"/gameReward/comboReward/comboThresholds/1/cashThreshold", reward.comboReward.comboThresholds[1].cashThreshold},
      {"/gameReward/comboReward/comboThresholds/1/minCombo", reward.comboReward.comboThresholds[1].minCombo},
      {"/gameReward/comboReward/cooldown", reward.comboReward.cooldown},
      {"/gameReward/chestReward/target", reward.chestReward.target},
      {"/gameReward/chestReward/multiplier", reward.chestReward.multiplier},
      {"/gameReward/chestReward/freeClaims", reward.chestReward.freeClaims},
      {"/gameReward/interstitialRule/interval", reward.interstitialRule.interval},
      {"/gameReward/interstitialRule/freeCount", reward.interstitialRule.freeCount},
      {"/wheel/slots/6/index", wheel.slots[6].index},
      {"/wheel/slots/6/weight", wheel.slots[6].weight},
      {"/wheel/slots/6/value", wheel.slots[6].value},
      {"/h5Control/h5Reward/1/index", H5ControlConfig::h5Rewards()[1].index},
      {"/h5Control/h5Reward/1/tiers/0/base", H5ControlConfig::h5Rewards()[1].tiers[0].base},
  };
  const auto served = ServedModules();
  // at() with a JSON pointer throws when the path names nothing, so a mistyped path cannot pass
  // unnoticed. As for the tolerance, a float holding 0.1 widens to about 0.1000000015, which is
  // well inside 1e-6.
  for (const ServedField& f : fields) {
    // Single-precision members differ from the text's double in the last digits.
    EXPECT_NEAR(f.read, served.at(nlohmann::json::json_pointer(f.served)).get<double>(), 1e-6) << f.served;
  }
  // These members can't go through the table: get<double> throws on a JSON boolean, the last merge
  // threshold is deliberately not the number that was served, and the rest are lists or text.
  EXPECT_TRUE(reward.maxBallReward.insOnClose);
  EXPECT_FALSE(reward.comboReward.insOnClose);
  EXPECT_DOUBLE_EQ(reward.mergeReward.tiers[3].threshold, RewardTier::kUnbounded);  // served as -1
  EXPECT_EQ(common.spawnConfig.levelWeights,
            (std::vector<std::array<int, 2>>{{1, 40}, {2, 30}, {3, 18}, {4, 9}, {5, 3}}));
  EXPECT_EQ(wheel.presetIndices, (std::vector<int>{4, 2, 3}));
  EXPECT_EQ(H5ControlConfig::iconTypes()[1].iconType, "cash");
}

// Each of the five records warns on its own; h5Control supplies two, so their messages name module
// and member. The values checked afterwards are nonzero or nonempty, which tells a real fallback
// from a merely default-initialised record.
TEST_F(GameConfigsTest, WithNothingServedTheRecordsAreTheShippedOnes) {
  LogCapture log;
  GameConfigs::LoadGameConfig();
  H5ControlConfig::LoadH5ControlConfig();
  for (const char* what :
       {"\"gameCommon\"", "\"gameReward\"", "\"wheel\"", "\"h5Control\"/\"h5Reward\"", "\"h5Control\"/\"iconTypes\""}) {
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("the record ") + what + " is not configured")) << what;
  }
  EXPECT_EQ(GameConfigs::gameCommonConfig().spawnConfig.maxCount, 5);
  EXPECT_EQ(GameConfigs::gameRewardConfig().chestReward.target, 40);
  EXPECT_EQ(GameConfigs::wheelConfig().presetIndices, (std::vector<int>{4, 2, 3}));
  EXPECT_EQ(H5ControlConfig::iconTypes().size(), 2u);
}

// Two floors apply. Counts, weights, wheel values, tier bases, the cooldown and the interval stop
// at 0, while multipliers, the chest target and minCombo stop at 1. Only the offending number is
// replaced and the rest of the served record stays: the single served merge tier is still there,
// with its base raised from -0.5 to 0.
TEST_F(GameConfigsTest, ServedValuesOutsideTheirRangeAreBroughtIntoIt) {
  Serve("gameCommon", R"({"spawnConfig":{"minCount":-4,"maxCount":-9},
                          "propConfig":{"initialCount":-1,"perVideoCount":-2},
                          "rateUsConfig":{"cashThreshold":-10}})");
  Serve("gameReward", R"({"mergeReward":{"tiers":[{"threshold":-1,"base":-0.5,"jitter":0.1}]},
                          "maxBallReward":{"tiers":[],"multiplier":0,"freeClaims":-1},
                          "comboReward":{"multiplier":-3,"cooldown":-5,"comboThresholds":[{"cashThreshold":-1,"minCombo":-2}]},
                          "chestReward":{"target":0,"multiplier":0.0,"freeClaims":-3},
                          "interstitialRule":{"interval":-60,"freeCount":-1}})");
  Serve("wheel", R"({"slots":[{"index":0,"weight":-5,"value":-1}]})");
  LogCapture log;
  GameConfigs::LoadGameConfig();

  const auto& common = GameConfigs::gameCommonConfig();
  EXPECT_EQ(common.spawnConfig.minCount, 0);
  EXPECT_EQ(common.spawnConfig.maxCount, 0);
  EXPECT_EQ(common.propConfig.initialCount, 0);
  EXPECT_EQ(common.propConfig.perVideoCount, 0);
  EXPECT_EQ(common.rateUsConfig.cashThreshold, 0);

  const auto& reward = GameConfigs::gameRewardConfig();
  // at(0) throws on an empty list, where [0] would be undefined behaviour if the served tier had
  // been dropped.
  EXPECT_DOUBLE_EQ(reward.mergeReward.tiers.at(0).base, 0);
  EXPECT_EQ(reward.maxBallReward.multiplier, 1);
  EXPECT_EQ(reward.maxBallReward.freeClaims, 0);
  EXPECT_TRUE(reward.maxBallReward.tiers.empty());  // served empty: pays 0, not the shipped tiers
  EXPECT_EQ(reward.comboReward.multiplier, 1);
  EXPECT_DOUBLE_EQ(reward.comboReward.cooldown, 0);
  EXPECT_EQ(reward.comboReward.comboThresholds.at(0).minCombo, 1);
  EXPECT_EQ(reward.chestReward.target, 1);
  EXPECT_FLOAT_EQ(reward.chestReward.multiplier, 1);
  EXPECT_EQ(reward.chestReward.freeClaims, 0);
  EXPECT_EQ(reward.interstitialRule.interval, 0);
  EXPECT_EQ(reward.interstitialRule.freeCount, 0);
  EXPECT_EQ(GameConfigs::wheelConfig().slots.at(0).weight, 0);
  EXPECT_EQ(GameConfigs::wheelConfig().slots.at(0).value, 0);

  // The message carries both the number that was served and the one used in its place, so a bad
  // value can be traced from the log alone.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ChestRewardConfig.target is 0, below its minimum; 1 is used"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "RewardTier.base is -0.5"));
}

// Shows how far a fault spreads. An unreadable nested record loses only itself: with target "many"
// the chest falls back to 40 while the served combo multiplier 7 is kept. A module that is
// missing, is no object or is no JSON falls back as a whole, giving 40 and 3.
TEST_F(GameConfigsTest, AMissingOrMalformedRecordFallsBackToTheShippedOne) {
  struct Case {
    const char* name;
    const char* gameReward;
    int chestTarget;      // 40 is the shipped value
    int comboMultiplier;  // 3 is the shipped value
    // Null where the case expects no message; the loop then leaves the log unchecked, so it does
    // not prove that nothing was logged.
    const char* logged;
  };
  const Case cases[] = {
      {"a member left out keeps the shipped record", R"({"comboReward":{"multiplier":7}})", 40, 7, nullptr},
      {"a nested record of the wrong type", R"({"chestReward":{"target":"many"},"comboReward":{"multiplier":7}})", 40,
       7, "GameRewardConfig.chestReward is malformed"},
      {"a nested record that is no object", R"({"chestReward":[40],"comboReward":{"multiplier":7}})", 40, 7,
       "GameRewardConfig.chestReward is malformed"},
      {"the module is no object", R"("gameReward")", 40, 3, "\"gameReward\" is malformed"},
      {"the module text is no JSON", R"({"chestReward":)", 40, 3, "\"gameReward\" is malformed"},
      {"the module is missing", "", 40, 3, "\"gameReward\" is not configured"},
      {"served values are kept", R"({"chestReward":{"target":12}})", 12, 3, nullptr},
      {"numeric texts and whole floats read as numbers",
       R"({"chestReward":{"target":"12"},"comboReward":{"multiplier":7.0}})", 12, 7, nullptr},
  };
  for (const auto& c : cases) {
    // Records outlive a round, so the fresh start comes first, then the text to serve, and only
    // then the load that reads it.
    StartFresh();
    Serve("gameReward", c.gameReward);
    LogCapture log;
    GameConfigs::LoadGameConfig();
    const auto& reward = GameConfigs::gameRewardConfig();
    EXPECT_EQ(reward.chestReward.target, c.chestTarget) << c.name;
    EXPECT_EQ(reward.comboReward.multiplier, c.comboMultiplier) << c.name;
    // No case serves mergeReward, so its four shipped tiers must survive whatever happens to the
    // members beside it.
    EXPECT_EQ(reward.mergeReward.tiers.size(), 4u) << c.name;
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
  }
}

// presetIndices arrives as a string that itself holds JSON, and "[1," does not parse. Unlike an
// unreadable nested reward record, this discards the whole wheel: the one valid served slot is
// dropped too and the seven shipped slots return.
TEST_F(GameConfigsTest, AMalformedEmbeddedListFallsBackToTheShippedRecord) {
  Serve("wheel", R"({"slots":[{"index":0,"weight":1,"value":9}],"presetIndices":"[1,"})");
  LogCapture log;
  GameConfigs::LoadGameConfig();
  EXPECT_EQ(GameConfigs::wheelConfig().slots.size(), 7u);
  EXPECT_EQ(GameConfigs::wheelConfig().presetIndices, (std::vector<int>{4, 2, 3}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"wheel\" is malformed"));
}

// An accessor called too early loads the records itself, so callers never see an unfilled record,
// but it warns because the intended order is to load first.
TEST_F(GameConfigsTest, RecordsReadBeforeLoadingAreLoadedFirst) {
  LogCapture log;
  EXPECT_EQ(GameConfigs::gameRewardConfig().chestReward.target, 40);
  EXPECT_TRUE(GameConfigs::IsLoaded());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "before LoadGameConfig"));
}

// Any number that matches no entry, negative ones included, pays what entry 0 pays: 2 and 9 give
// 1.5 just as 0 does. A jitter of 0 keeps the amounts exact. Position and index agree in this
// list, so the test does not settle which of them the lookup uses.
TEST_F(GameConfigsTest, H5RewardTakesEntryZeroOutsideTheList) {
  Serve("h5Control", R"({"h5Reward":[{"index":0,"tiers":[{"threshold":-1,"base":1.5,"jitter":0}]},
                                     {"index":1,"tiers":[{"threshold":-1,"base":4,"jitter":0}]}]})");
  H5ControlConfig::LoadH5ControlConfig();
  struct Case {
    int n;
    double reward;
  };
  for (auto [n, reward] : {Case{0, 1.5}, Case{1, 4}, Case{2, 1.5}, Case{9, 1.5}, Case{-1, 1.5}, Case{INT_MIN, 1.5}}) {
    EXPECT_DOUBLE_EQ(H5ControlConfig::GetH5Reward(n), reward) << n;
  }
}

// A list served empty stays empty instead of being replaced by the shipped one, so there is no
// entry 0 to fall back on. The capture starts after loading, so the error must come from
// GetH5Reward.
TEST_F(GameConfigsTest, AnEmptyH5RewardListPaysNothing) {
  Serve("h5Control", R"({"h5Reward":[],"iconTypes":[]})");
  H5ControlConfig::LoadH5ControlConfig();
  LogCapture log;
  EXPECT_DOUBLE_EQ(H5ControlConfig::GetH5Reward(0), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no H5 rewards"));
}

// The first entry whose cashThreshold lies above the balance decides: 99.99 is below 100 and gives
// 3, while exactly 100 moves on to the unbounded entry and gives 5.
TEST_F(GameConfigsTest, TheMinimumComboFollowsTheCashBalance) {
  ComboRewardConfig combo;
  combo.comboThresholds = {{100, 3}, {RewardTier::kUnbounded, 5}};
  struct Case {
    double balance;
    int minCombo;
  };
  for (auto [balance, minCombo] : {Case{0, 3}, Case{50, 3}, Case{99.99, 3}, Case{100, 5}, Case{5000, 5}}) {
    // AddCurrency accumulates. Without a fresh start the 99.99 round would hold 0 + 50 + 99.99 =
    // 149.99 and get 5 instead of 3.
    StartFresh();
    CurrencyManager::AddCurrency(CurrencyManager::kCash, balance);
    EXPECT_EQ(combo.GetMinCombo(), minCombo) << balance;
  }
  // The balance is still 5000 from the last round, so both thresholds, 10 and 20, have been
  // passed.
  combo.comboThresholds = {{10, 2}, {20, 4}};
  EXPECT_EQ(combo.GetMinCombo(), 4);  // above every threshold: the last
  combo.comboThresholds.clear();
  LogCapture log;
  // With no thresholds the minimum is the largest int, which keeps an empty list from making every
  // combo qualify.
  EXPECT_EQ(combo.GetMinCombo(), INT_MAX);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no combo thresholds"));
}

// A set keeps one of each value, so two equal names make it smaller than the list. string_view
// compares characters, not addresses, so equal text in separate literals is caught.
TEST_F(GameConfigsTest, NoTwoAnalyticsNamesAreTheSame) {
  std::set<std::string_view> unique(AnalyticsEventNames::All.begin(), AnalyticsEventNames::All.end());
  EXPECT_EQ(unique.size(), AnalyticsEventNames::All.size());
}

}  // namespace
}  // namespace game_test

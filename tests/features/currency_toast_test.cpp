/*
 * Sends reward flights and tips to a live toast, then checks the coins, the counter text and the
 * currency-changed signal that follow. Money is booked before the toast is told of it, because the
 * counter is expected to end at the balance. Time moves only when a test steps the engine, so each
 * check sits at a chosen moment: before the coins land, during the roll or after it. The fixture
 * counts the signals, which lets a test tell the end of one roll from the end of the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/framework/EventCenter.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"
#include "game/economy/RewardRules.h"
#include "game/views/ZEMORA_CurrencyToast.h"
#include "tests/features/FeatureTestSupport.h"

namespace {

using zemora::CurrencyManager;
using zemora::FlyLevel;
using zemora::ZEMORA_CurrencyToast;

// The shipped game view with its cash counter, over the reward and toast
// roots, counting the currency changes it raises.
class CurrencyToastTest : public feature_test::FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    LoadConfigs();
    InstallViews({});
    engine::Instantiate(*engine::Template::FromJson("GameView", feature_test::ReadAsset("templates/GameView.json")));
    engine().StepFrames(1);
    toast = engine::FindObjectOfType<ZEMORA_CurrencyToast>();
    // A fatal failure in SetUp keeps the test body from running, so the tests use toast without
    // checking it again.
    ASSERT_NE(toast, nullptr);
    // Subscribed after the first frame, so a change raised while the view starts up is not
    // counted.
    changed = CurrencyManager::Handler::From([this] { ++changes; });
    CurrencyManager::SubscribeCurrencyChanged(changed);
  }
  void TearDown() override {
    // The handler captures this fixture, so it has to be gone before the fixture is destroyed.
    CurrencyManager::UnsubscribeCurrencyChanged(changed);
    FeatureTest::TearDown();
  }

  std::string Counter() {
    return toast->GetComponent<zemora::ZEMORA_PrefabBinder>()->GetObj<engine::Text>("TMP_CurrencyAmount")->text();
  }
  // Books the amount as a popup does, then sends its flight.
  void Reward(double amount) {
    // Booking alone raises no change signal; it comes when the toast has finished showing the
    // amount.
    CurrencyManager::AddCurrency(CurrencyManager::kCash, amount);
    zemora::EventCenter::Send(zemora::RewardCoinFlight, FlyLevel::Level3, engine::Vector3{0, 0, 0}, amount);
  }
  static bool Played(const std::string& name) {
    const auto& played = engine::AudioManager::Played();
    return std::any_of(played.begin(), played.end(), [&](const auto& p) { return p.name == name; });
  }
  // Landed coins are kept for reuse, so the name alone is not enough: being active is what marks a
  // coin as flying.
  int CoinsInFlight() {
    int flying = 0;
    for (auto* coin : engine::FindObjectsOfType<engine::RectTransform>()) {
      if (coin->gameObject()->name() == "Coin" && coin->gameObject()->activeSelf()) ++flying;
    }
    return flying;
  }

  ZEMORA_CurrencyToast* toast = nullptr;
  CurrencyManager::Handler changed;
  int changes = 0;
};

TEST_F(CurrencyToastTest, CoinCountsSpanTheirLevelsRange) {
  struct Case {
    FlyLevel level;
    int low;
    int high;
  } cases[] = {{FlyLevel::Level1, 5, 7}, {FlyLevel::Level3, 11, 13}};
  for (const auto& c : cases) {
    // Comparing whole sets demands that each count in the range turns up and that nothing outside
    // it does: Level1 must give exactly 5, 6 and 7. The fixed seeds make the result repeatable.
    std::set<int> seen;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
      engine::Random::InitState(seed);
      seen.insert(ZEMORA_CurrencyToast::CoinCount(c.level));
    }
    EXPECT_EQ(seen, (std::set<int>{c.low, c.low + 1, c.high})) << static_cast<int>(c.level);
  }
}

TEST_F(CurrencyToastTest, AFlightEndsWithTheCounterRolledToTheBalance) {
  Reward(1.25);
  EXPECT_EQ(Counter(), "0");  // the counter waits for the coins
  engine().StepSeconds(0.5f);
  EXPECT_GT(CoinsInFlight(), 0);
  // One second after the send the coins are down, but the roll is still under way, so no change
  // has been raised. The next 1.1 seconds see it through.
  engine().StepSeconds(0.5f);
  EXPECT_EQ(CoinsInFlight(), 0);
  EXPECT_EQ(changes, 0);
  engine().StepSeconds(1.1f);
  EXPECT_EQ(Counter(), "1.25");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Played("getMoney"));
  EXPECT_TRUE(Played("numberSpin"));
}

TEST_F(CurrencyToastTest, ASecondRollCompletesTheFirstThenRollsOn) {
  CurrencyManager::AddCurrency(CurrencyManager::kCash, 3);
  toast->Roll(0, 3);
  engine().StepSeconds(0.4f);
  EXPECT_NE(Counter(), "3");
  CurrencyManager::AddCurrency(CurrencyManager::kCash, 2);
  // No time is stepped between this call and the check below it, so the first roll's signal must
  // come from inside Roll. If the first roll were simply dropped, the final count would be 1, not
  // 2.
  toast->Roll(3, 5);
  EXPECT_EQ(changes, 1);  // the first roll's end, at once
  engine().StepSeconds(1.1f);
  EXPECT_EQ(Counter(), "5");
  EXPECT_EQ(changes, 2);
}

TEST_F(CurrencyToastTest, ATipRaisesTheChangeAtOnceAndWritesTheBalance) {
  CurrencyManager::AddCurrency(CurrencyManager::kCash, 0.5);
  // Nothing is stepped after the send: signal and text must both be done by the time Send returns,
  // without coins or a roll.
  zemora::EventCenter::Send(zemora::MergeRewardTip, engine::Vector3{1, 2, 0}, 0.5);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Counter(), "0.5");
}

TEST_F(CurrencyToastTest, CoinsAreReusedOnceLanded) {
  Reward(1);
  engine().StepSeconds(0.2f);
  const int first = CoinsInFlight();
  Reward(1);  // the first coins are still flying: new ones are made
  engine().StepSeconds(0.1f);
  const std::size_t most = toast->CoinObjects();
  // Equality means that no coin object is idle at this point, so the second flight had to make its
  // own.
  EXPECT_EQ(static_cast<int>(most), CoinsInFlight());
  EXPECT_GT(static_cast<int>(most), first);
  engine().StepSeconds(3);
  // Sent one at a time with 3 seconds to land, these rewards fit in the coins already made, and
  // the object count must not grow.
  for (int i = 0; i < 2; ++i) {
    Reward(1);
    engine().StepSeconds(3);
  }
  EXPECT_EQ(toast->CoinObjects(), most);
}

TEST_F(CurrencyToastTest, TheTopBannerEndsAtItsOwnScale) {
  auto* bg = toast->GetComponent<zemora::ZEMORA_PrefabBinder>()->GetObj<engine::RectTransform>("RecTrans_Image_TopBg");
  toast->ScaleBroad();
  engine().StepSeconds(0.1f);
  // Proves that the animation ran; without it the end check would also pass for a banner that
  // never moved.
  EXPECT_NE(bg->transform()->localScale().x, 1.0f);
  engine().StepSeconds(0.4f);
  EXPECT_EQ(bg->transform()->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(CurrencyToastTest, ADestroyedToastNoLongerListens) {
  engine::Destroy(toast->gameObject());
  engine().StepFrames(1);
  EXPECT_EQ(zemora::EventCenter::Listeners().count(zemora::RewardCoinFlight), 0u);
  EXPECT_EQ(zemora::EventCenter::Listeners().count(zemora::MergeRewardTip), 0u);
  // The amount is still booked. The two seconds that follow give a leftover callback time to show
  // itself.
  Reward(1);  // sent to nobody
  engine().StepSeconds(2);
}

}  // namespace

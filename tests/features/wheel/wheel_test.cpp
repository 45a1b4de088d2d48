/*
 * Tests the reward wheel in two layers: the pick of a slot on a bare config, then the popup that
 * turns to the picked slot, pays its value and closes. A pick works through the preset list first,
 * with its position saved in preferences, and then falls to a weighted draw. The popup pays when
 * the turn ends, about three seconds after the press, so the view tests step time to either side
 * of that moment. They fix the random seed and serve their own wheel record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/framework/EventCenter.h"
#include "app/startup/SystemTypes.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/PrefsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/wheel/ZEMORA_WheelItem.h"
#include "features/wheel/ZEMORA_WheelView.h"
#include "game/config/GameConfigs.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"
#include "tests/app/views/test_package.h"
#include "tests/game/GameTestSupport.h"

using zemora::CurrencyManager;
using zemora::GameConfigs;
using zemora::PrefsStore;
using zemora::WheelConfig;
using zemora::ZEMORA_WheelView;

namespace {

// Each slot's index is its position and its value is ten times its place: slot 0 is worth 10, slot
// 2 is worth 30.
WheelConfig Config(std::vector<int> weights, std::vector<int> presets = {}) {
  WheelConfig c;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    c.slots.push_back({static_cast<int>(i), weights[i], static_cast<int>(i + 1) * 10});
  }
  c.presetIndices = std::move(presets);
  return c;
}

class WheelPickTest : public game_test::GameTest {
 protected:
  // How many presets have been used up. It is read from saved preferences and is 0 when nothing
  // has been stored yet.
  static int Used() { return PrefsStore::GetEncodedInt(WheelConfig::kPresetIndexKey, 0); }
  engine::LogCapture log_;
};

TEST_F(WheelPickTest, PresetsComeFirstInOrderThenTheWeightedDraw) {
  const WheelConfig c = Config({0, 0, 5}, {2, 0});
  EXPECT_EQ(c.PickRewardIndex(3), 2);
  EXPECT_EQ(Used(), 1);
  // Slot 0 has no weight and could not win this draw, but a preset ignores weights.
  EXPECT_EQ(c.PickRewardIndex(3), 0);
  EXPECT_EQ(Used(), 2);
  EXPECT_EQ(c.PickRewardIndex(3), 2) << "only slot 2 has weight";
  // Once the list is finished the count stays at its length.
  EXPECT_EQ(Used(), 2);
}

TEST_F(WheelPickTest, TheDrawFallsInTheSlotWhoseWeightUsesItUp) {
  struct Case {
    std::vector<int> weights;
    int r, slot;
  };
  // The weights are taken off r in turn until nothing is left. With {1, 1}, r=1 is used up by slot
  // 0 and r=2 by slot 1; with {3, 0, 2}, r=4 leaves 1 after slot 0, passes the empty slot 1 and
  // ends in slot 2. Without any weight the answer is slot 0.
  for (const Case& k : std::vector<Case>{
           {{1, 1}, 0, 0}, {{1, 1}, 1, 0}, {{1, 1}, 2, 1}, {{0, 0}, 0, 0}, {{0, 0}, 1, 0}, {{3, 0, 2}, 4, 2}}) {
    EXPECT_EQ(Config(k.weights).WeightedIndex(k.r, 3), k.slot) << "r=" << k.r;
  }
}

TEST_F(WheelPickTest, APresetOffTheWheelIsUsedUpAndTheDrawTakesOver) {
  const WheelConfig c = Config({0, 4}, {7, -1});
  // Slot 1 holds all the weight, so the draw that replaces a bad preset has a known result. Each
  // bad preset still moves the count on by one, so it is not tried again.
  EXPECT_EQ(c.PickRewardIndex(2), 1);
  EXPECT_EQ(c.PickRewardIndex(2), 1);
  EXPECT_EQ(Used(), 2);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "preset 7 names no slot of 2"));
}

TEST_F(WheelPickTest, SlotsBeyondTheWheelAreNeverDrawn) {
  const WheelConfig c = Config({0, 0, 0, 0, 0, 0, 0, 100});
  // All the weight sits on index 7, but a wheel of 7 places ends at index 6, so that slot must not
  // win.
  for (int i = 0; i < 20; ++i) EXPECT_LT(c.PickRewardIndex(7), 7);
  // With no slots there is nothing to pick, and the result is -1 rather than an index.
  EXPECT_EQ(Config({}).PickRewardIndex(7), -1);
}

// The shipped wheel popup on the reward root, over a served wheel record.
class WheelViewTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    zemora::RegisterSystemTypes();
    // A fixed seed gives the same draws and the same resting angle on each run.
    engine::Random::InitState(3);
    std::ifstream in(game_test::SourceDir() / "assets" / "templates" / "WheelView.json");
    package_.Add("WheelView", nlohmann::json::parse(in)).Install(engine());
    // The root has to exist before Open, which adds the view through its Instance.
    engine::GameObject::Create("RewardUIRoot")->AddComponent<QOR::ZEMORA_RewardUIRoot>();
    zemora::EventCenter::AddListener(zemora::RewardCoinFlight,
                                     zemora::CallBack<zemora::FlyLevel, engine::Vector3, double>::From(
                                         [this](zemora::FlyLevel level, engine::Vector3 at, double amount) {
                                           flights.push_back({static_cast<int>(level), at.Magnitude(), amount});
                                         }));
  }

  ZEMORA_WheelView* Open(const nlohmann::json& record) {
    Serve("wheel", record.dump());
    // The record must be served before this load, and loaded before the view is added, or the view
    // would show other slots.
    GameConfigs::LoadGameConfig();
    QOR::ZEMORA_RewardUIRoot::Instance()->AddView<ZEMORA_WheelView>();
    engine().StepFrames(3);
    return engine::FindObjectOfType<ZEMORA_WheelView>();
  }

  static nlohmann::json Record(int slots, const std::string& presets) {
    // The presets are passed as text that holds a list, such as "[3]", not as a JSON array. Values
    // go up in fives, so slot 3 is worth 20.
    nlohmann::json j = {{"slots", nlohmann::json::array()}, {"presetIndices", presets}};
    for (int i = 0; i < slots; ++i) j["slots"].push_back({{"index", i}, {"weight", 1}, {"value", (i + 1) * 5}});
    return j;
  }

  struct Flight {
    int level;
    float distanceFromOrigin;
    double amount;
  };
  zemora::testing::TestPackage package_;
  std::vector<Flight> flights;
  engine::LogCapture log_;
};

TEST_F(WheelViewTest, ASpinEndsBesideThePresetSlotPaysItAndCloses) {
  ZEMORA_WheelView* view = Open(Record(7, "[3]"));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->items.size(), 7u);
  EXPECT_EQ(view->items[3]->valueText->text(), "20");
  view->spinButton->onClick.Invoke();
  EXPECT_FALSE(view->spinButton->interactable());
  // 2.9 seconds is just short of the end of the turn and the next step goes just past it, which
  // pins the payment to the end.
  engine().StepSeconds(2.9f);
  EXPECT_TRUE(flights.empty());
  engine().StepSeconds(0.2f);
  const float z = view->wheel->localEulerAngles().z;
  // The remainder drops whole turns: a difference of -1083 degrees becomes -3 and passes. The
  // wheel may rest up to 10 degrees beside the slot's angle.
  EXPECT_LE(std::fabs(std::remainder(z - ZEMORA_WheelView::kAngles[3], 360.0f)), 10.0f);
  // Below -720 means at least two full turns, which the check above cannot see.
  EXPECT_LT(z, -720.0f) << "the wheel turned, it did not take the short way";
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(CurrencyManager::kCash), 20);
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].level, 1);
  EXPECT_EQ(flights[0].distanceFromOrigin, 0.0f);
  EXPECT_DOUBLE_EQ(flights[0].amount, 20);
  view->spinButton->onClick.Invoke();  // a second press spins nothing
  engine().StepSeconds(1);
  EXPECT_EQ(engine::FindObjectOfType<ZEMORA_WheelView>(), nullptr) << "closed when its animation ended";
  EXPECT_EQ(flights.size(), 1u);
}

TEST_F(WheelViewTest, AWheelWithoutSlotsPaysNothingAndCloses) {
  ZEMORA_WheelView* view = Open(Record(0, "[]"));
  ASSERT_NE(view, nullptr);
  view->spinButton->onClick.Invoke();
  // The press still has to lead to a close, or the player would be stuck with a wheel that has
  // nothing to pay.
  engine().StepSeconds(4);
  EXPECT_EQ(engine::FindObjectOfType<ZEMORA_WheelView>(), nullptr);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(CurrencyManager::kCash), 0);
  EXPECT_TRUE(flights.empty());
}

TEST_F(WheelViewTest, AWheelGoneMidSpinTakesItsTurnWithIt) {
  ZEMORA_WheelView* view = Open(Record(7, "[1]"));
  ASSERT_NE(view, nullptr);
  view->spinButton->onClick.Invoke();
  engine().StepSeconds(1);
  // Destroyed one second into the turn. The steps after it run past the moment of payment, which
  // must not come.
  engine::Destroy(view->gameObject());
  engine().StepSeconds(4);
  EXPECT_TRUE(flights.empty());
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(CurrencyManager::kCash), 0);
}

TEST_F(WheelViewTest, MoreSlotsThanPlacesFillThePlacesOnly) {
  ZEMORA_WheelView* view = Open(Record(9, "[8]"));
  ASSERT_NE(view, nullptr);
  // The seventh and last place shows (6 + 1) x 5 = 35; slots 7 and 8 have no place on the wheel.
  EXPECT_EQ(view->items.back()->valueText->text(), "35");
  view->spinButton->onClick.Invoke();
  engine().StepSeconds(4);
  ASSERT_EQ(flights.size(), 1u);
  // Preset 8 is off the wheel, so a draw among the seven places decides, and slot 8's value of 45
  // cannot be paid.
  EXPECT_LE(flights[0].amount, 35);
}

}  // namespace

/*
 * Runs the stage chest, the watermelon counter, the prop button and the H5 entrance inside a built
 * game view and checks what they store, show and track. Tests reach a component with Part, set its
 * starting state in LocalData, then send an event, invoke a callback or press. Flights and other
 * delayed work advance when the test steps the engine, so the steps between checks are part of
 * what is tested. LocalData and the click flag of ZEMORA_Raycast are shared by the parts and the
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ads/Ad.h"
#include "app/storage/LocalData.h"
#include "app/views/ZEMORA_ToastView.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/ZEMORA_H5Entrance.h"
#include "features/rewards/ZEMORA_CollectRewardView.h"
#include "game/views/ZEMORA_PropButton.h"
#include "game/views/ZEMORA_StageChest.h"
#include "game/views/ZEMORA_WatermelonView.h"
#include "tests/ads/FakeUnits.h"
#include "tests/app/views/test_package.h"
#include "tests/game/GameViewTestSupport.h"

using zemora::EventCenter;
using zemora::LocalData;
using zemora::PropType;
using zemora::ZEMORA_PropButton;
using zemora::ZEMORA_Raycast;
using zemora::ZEMORA_StageChest;
using zemora::ZEMORA_WatermelonView;

namespace game_test {
namespace {

using zemora::ZEMORA_CollectChestView;
using zemora::ZEMORA_CollectMaxBallView;

// One row of the chest table: the stored progress and chest index to start from, the merge steps
// to send, then the number of chest popups and the stored index and progress expected afterwards.
// The index counts chests already reached in the current bar, from 0 to 2.
struct ChestCase {
  const char* name;
  int progress, index;
  std::vector<int> steps;
  std::size_t popups;
  int indexAfter, progressAfter;
};

class StageChestTest : public GameViewTest, public ::testing::WithParamInterface<ChestCase> {
 protected:
  void SetUp() override {
    GameViewTest::SetUp();
    InstallRewardPopups();
  }
};

// With a target of 30 the chests sit at 10, 20 and 30 points. One step opens at most one popup
// even when it passes two chests: 8 + 13 = 21 moves the index from 0 to 2 but queues one. Reaching
// the end resets both numbers and drops the surplus, so 25 + 10 leaves 0, not 5.
TEST_P(StageChestTest, StepsFillTheBarAndEachThirdQueuesOneChest) {
  const ChestCase& c = GetParam();
  auto* chest = Part<ZEMORA_StageChest>();
  ASSERT_NE(chest, nullptr);
  // Set by hand so that the rows hold whatever target the configuration supplies.
  chest->target = 30;
  LocalData::SetChestProgress(c.progress);
  LocalData::SetChestIdx(c.index);
  for (int k : c.steps) EventCenter::Send(zemora::MergeStep, k);
  EXPECT_EQ(Shown<ZEMORA_CollectChestView>(), c.popups);
  EXPECT_EQ(LocalData::GetChestIdx(), c.indexAfter);
  EXPECT_EQ(LocalData::GetChestProgress(), c.progressAfter);
}

// The last argument turns each row's name into the test's suffix. GoogleTest accepts only letters,
// digits and underscores there and needs the names to be unique, hence the run-together words.
INSTANTIATE_TEST_SUITE_P(Table, StageChestTest,
                         ::testing::Values(ChestCase{"NineToTenOpensTheFirst", 9, 0, {1}, 1, 1, 10},
                                           ChestCase{"NineteenToTwentyOpensTheSecond", 19, 1, {1}, 1, 2, 20},
                                           ChestCase{"ThirtyOpensTheThirdAndStartsOver", 29, 2, {1}, 1, 0, 0},
                                           ChestCase{"EightToTwentyOneOpensOne", 8, 0, {13}, 1, 2, 21},
                                           ChestCase{"AChainAddsItsComboNumbers", 0, 0, {1, 2, 3}, 0, 0, 6},
                                           ChestCase{"PastTheBarThePointsAreDropped", 25, 2, {10}, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts at 19 so that one step lands exactly on the second chest. Chests at or below the progress
// stop being interactable, and the bar shows 20 / 30.
TEST_F(GameViewTest, ReachedChestsLookOpenedAndTheBarShowsTheFill) {
  auto* chest = Part<ZEMORA_StageChest>();
  ASSERT_NE(chest, nullptr);
  chest->target = 30;
  LocalData::SetChestProgress(19);
  EventCenter::Send(zemora::MergeStep, 1);
  EXPECT_FALSE(chest->chests[0]->interactable());
  EXPECT_FALSE(chest->chests[1]->interactable());
  EXPECT_TRUE(chest->chests[2]->interactable());
  EXPECT_FLOAT_EQ(chest->progress->fillAmount(), 20.0f / 30.0f);
}

// A target of 0 or less would leave nothing to divide the progress by, so 30 is used instead.
// Small positive targets such as 12 are kept.
TEST_F(GameViewTest, AChestTargetThatCannotFillReadsAsThirty) {
  EXPECT_EQ(ZEMORA_StageChest::UsableTarget(12), 12);
  EXPECT_EQ(ZEMORA_StageChest::UsableTarget(0), 30);
  EXPECT_EQ(ZEMORA_StageChest::UsableTarget(-4), 30);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "a chest target of 0"));
}

// The frame step lets the destruction finish before the event goes out. Progress 9 is one short of
// a chest, so a listener left behind would store 10.
TEST_F(GameViewTest, TheChestStopsListeningWhenDestroyed) {
  engine::Destroy(view_);
  engine().StepFrames(1);
  LocalData::SetChestProgress(9);
  EventCenter::Send(zemora::MergeStep, 1);
  EXPECT_EQ(LocalData::GetChestProgress(), 9);
}

// The entrance must be found although it is inactive, and its members must point at objects of its
// own hierarchy: the button on the same object, the finger directly under the guide.
TEST_F(GameViewTest, TheH5EntranceSitsInItsPlaceHiddenWithItsPartsBound) {
  auto* entrance = Part<zemora::ZEMORA_H5Entrance>();
  ASSERT_NE(entrance, nullptr);
  EXPECT_EQ(entrance->gameObject()->name(), "H5Entrance");
  EXPECT_EQ(entrance->btn, entrance->GetComponent<engine::Button>());
  ASSERT_NE(entrance->TMP_NMReward, nullptr);
  ASSERT_NE(entrance->GameObj_Guide, nullptr);
  ASSERT_NE(entrance->GameObj_Finger, nullptr);
  EXPECT_EQ(entrance->GameObj_Finger->transform()->parent(), entrance->GameObj_Guide->transform());
  EXPECT_FALSE(entrance->gameObject()->activeSelf());
}

class WatermelonTest : public GameViewTest {
 protected:
  void SetUp() override {
    GameViewTest::SetUp();
    InstallRewardPopups();
  }
  // Starts a flight without playing a merge, by spawning a piece and invoking the spawner's static
  // callback with it.
  void Make() {
    engine::GameObject* go = board->SpawnPiece(10, 0, 0);
    zemora::ZEMORA_PieceSpawner::OnWatermelonAnim().Invoke(go->GetComponent<zemora::ZEMORA_Piece>());
  }
  // Counts exact matches. The events are held in a local so that begin and end belong to the same
  // container.
  long Tracked(const std::string& name) {
    auto events = TrackedEvents();
    return std::count(events.begin(), events.end(), name);
  }
};

// Brackets the landing between 1.4 and 1.6 seconds. Until then clicks stay locked and no popup is
// queued; the count, its text, the reward and the tracked event all follow the landing. The second
// flight raises the count to 2 but must not track the event again.
TEST_F(WatermelonTest, AFlightLocksTheBoardUntilItLandsThenCountsAndQueuesTheReward) {
  auto* counter = Part<ZEMORA_WatermelonView>();
  ASSERT_NE(counter, nullptr);
  Make();
  EXPECT_FALSE(ZEMORA_Raycast::canClick());
  EXPECT_TRUE(counter->flyingImage->gameObject()->activeSelf());
  engine().StepSeconds(1.4f);
  EXPECT_FALSE(ZEMORA_Raycast::canClick());
  EXPECT_EQ(Shown<ZEMORA_CollectMaxBallView>(), 0u);
  engine().StepSeconds(0.2f);
  EXPECT_TRUE(ZEMORA_Raycast::canClick());
  EXPECT_FALSE(counter->flyingImage->gameObject()->activeSelf());
  EXPECT_EQ(LocalData::GetWatermelonNumber(), 1);
  EXPECT_EQ(Shown<ZEMORA_CollectMaxBallView>(), 1u);
  EXPECT_EQ(counter->countText->text(), "x1");
  EXPECT_EQ(Tracked("guide_tile_suc"), 1);

  Make();
  engine().StepSeconds(1.6f);
  EXPECT_EQ(counter->countText->text(), "x2");
  EXPECT_EQ(Tracked("guide_tile_suc"), 1) << "only the first watermelon ever";
}

// The second flight starts at 0.5 s. At 1.6 s the first has landed while the second is only 1.1 s
// old, so the lock must outlast the first landing; at 2.1 s the second is down too. Releasing the
// lock at every landing would open the board too early.
TEST_F(WatermelonTest, OverlappingFlightsKeepTheBoardLockedUntilTheLastLands) {
  Make();
  engine().StepSeconds(0.5f);
  Make();
  engine().StepSeconds(1.1f);  // the first has landed
  EXPECT_EQ(LocalData::GetWatermelonNumber(), 1);
  EXPECT_FALSE(ZEMORA_Raycast::canClick());
  engine().StepSeconds(0.5f);
  EXPECT_TRUE(ZEMORA_Raycast::canClick());
  EXPECT_EQ(LocalData::GetWatermelonNumber(), 2);
  EXPECT_EQ(Shown<ZEMORA_CollectMaxBallView>(), 2u);
}

// No step is taken after the callback, so the piece has to be deactivated within the call itself,
// not when the flight ends.
TEST_F(WatermelonTest, TheWatermelonLeavesTheBoardForItsPool) {
  engine::GameObject* go = board->SpawnPiece(10, 0, 0);
  zemora::ZEMORA_PieceSpawner::OnWatermelonAnim().Invoke(go->GetComponent<zemora::ZEMORA_Piece>());
  EXPECT_FALSE(go->activeSelf());
}

// Adds what a press can need: the toast template and its root for a failed video, and four pieces
// at x = -2 to 1 for a shuffle to rearrange. The ASSERT on the button ends the set-up early, and
// GoogleTest then skips the test body, so the tests can use prop without a null check.
class PropButtonTest : public GameViewTest {
 protected:
  void SetUp() override {
    GameViewTest::SetUp();
    std::ifstream in(SourceDir() / "assets" / "templates" / "ToastView.json");
    package_.Add("ToastView", nlohmann::json::parse(in)).Install(engine());
    engine::GameObject::Create("ToastUIRoot")->AddComponent<QOR::ZEMORA_ToastUIRoot>();
    prop = Part<ZEMORA_PropButton>();
    ASSERT_NE(prop, nullptr);
    for (int i = 0; i < 4; ++i) Place(i, static_cast<float>(i) - 2, 0);
  }
  // Calls the handler directly and gives the work it starts two frames to run.
  void Press() {
    prop->OnPressed();
    engine().StepFrames(2);
  }

  zemora::testing::TestPackage package_;
  ZEMORA_PropButton* prop = nullptr;
};

TEST_F(PropButtonTest, APressWithPropsLeftShufflesTheBoardAndUsesOne) {
  LocalData::SetPropCount(PropType::Refresh, 3);
  // The count was written straight to storage, so the button has to read it again before its text
  // and badges can match.
  prop->CheckUseable();
  auto before = Balls();
  Press();
  EXPECT_EQ(LocalData::GetPropCount(PropType::Refresh), 2);
  EXPECT_EQ(prop->countText->text(), "2");
  EXPECT_NE(Balls(), before);
  auto events = TrackedEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "prop_refresh"), events.end());
}

TEST_F(PropButtonTest, APressDuringAWatermelonFlightDoesNothing) {
  LocalData::SetPropCount(PropType::Refresh, 3);
  // canClick() returns a reference to the shared flag, so clearing it stands in for a flight in
  // progress.
  ZEMORA_Raycast::canClick() = false;
  auto before = Balls();
  Press();
  EXPECT_EQ(LocalData::GetPropCount(PropType::Refresh), 3);
  EXPECT_EQ(Balls(), before);
}

// Covers the whole refill: no props shows the ad badge, a press opens one video, and the reward
// adds perVideoCount props. The pending state makes the second press a no-op, so the unit is shown
// once. The amount is read from the configuration, and the badge checks hold even if it is 0.
TEST_F(PropButtonTest, WithNoneLeftAWatchedVideoRefillsAndTheBadgesSwap) {
  auto video = ads_test::Fake("rv", 0.3);
  QOR::Ad::AddUnit(std::static_pointer_cast<QOR::iRewarVideoAd>(video));
  LocalData::SetPropCount(PropType::Refresh, 0);
  prop->CheckUseable();
  EXPECT_TRUE(prop->adBadge->activeSelf());
  EXPECT_FALSE(prop->countBadge->activeSelf());
  Press();
  Press();  // ignored while the video is open
  EXPECT_EQ(video->shows, 1);
  EXPECT_EQ(video->shownScene, ZEMORA_PropButton::kVideoPlacement);
  video->Reward();
  engine().StepFrames(2);
  const int perVideo = zemora::GameConfigs::gameCommonConfig().propConfig.perVideoCount;
  EXPECT_EQ(LocalData::GetPropCount(PropType::Refresh), perVideo);
  EXPECT_FALSE(prop->videoPending());
  EXPECT_EQ(prop->adBadge->activeSelf(), perVideo <= 0);
  EXPECT_EQ(prop->countBadge->activeSelf(), perVideo > 0);
}

// The failure must also clear the pending state, otherwise later presses would be ignored for
// good.
TEST_F(PropButtonTest, AFailedVideoShowsTheToastAndChangesNothing) {
  LocalData::SetPropCount(PropType::Refresh, 0);
  Press();  // no unit: the video fails
  engine().StepFrames(3);
  EXPECT_EQ(LocalData::GetPropCount(PropType::Refresh), 0);
  EXPECT_FALSE(prop->videoPending());
  EXPECT_NE(engine::FindObjectOfType<QOR::ZEMORA_ToastView>(), nullptr);
}

// A count of -2 has to be treated as none left; a test for exactly 0 would let it through to a
// shuffle. The logged message proves that a video was asked for, and the stored count is left as
// it was.
TEST_F(PropButtonTest, ANegativeCountAsksForAVideoInsteadOfShufflingForFree) {
  LocalData::SetPropCount(PropType::Refresh, -2);
  prop->CheckUseable();
  auto before = Balls();
  Press();
  EXPECT_EQ(LocalData::GetPropCount(PropType::Refresh), -2);
  EXPECT_EQ(Balls(), before);
  EXPECT_TRUE(prop->adBadge->activeSelf());
  EXPECT_TRUE(log_.Contains("no unit for the video video_ad_refresh"));
}

TEST_F(PropButtonTest, NoMoveLeftMakesItBreatheAndARescueOrAPressStopsIt) {
  EventCenter::Send(zemora::NoMergeLeft);
  EXPECT_TRUE(prop->animator->IsTriggerSet("breathe"));
  EventCenter::Send(zemora::FreeRescueShuffleGiven);
  EXPECT_TRUE(prop->animator->IsTriggerSet("stop"));
  // The trigger stays set until it is reset. Without this line the last check would pass on what
  // the rescue left behind, even if the press did nothing.
  prop->animator->ResetTrigger("stop");
  prop->OnPressed();
  EXPECT_TRUE(prop->animator->IsTriggerSet("stop"));
}

}  // namespace
}  // namespace game_test

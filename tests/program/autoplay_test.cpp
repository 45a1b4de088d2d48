/*
 * Runs the automatic player on a test board and checks what each of its turns presses and when it
 * holds back. Tests lay out balls and views first, then start it with a turn every second of game
 * time and step to 1.1 s, just past the first turn. What it did is read from its press count, from
 * the world points the board's raycast reports and from its log lines. A loading view stops it
 * altogether, while an offered wheel, open settings, a chest popup, a visible H5 entrance or a
 * crowded board take the turn from the balls.
 */
#include "program/Autoplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/guides/GuideController.h"
#include "app/startup/ZEMORA_LoadingView.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalData.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "features/ZEMORA_H5Entrance.h"
#include "features/rewards/ZEMORA_CollectRewardView.h"
#include "features/wheel/ZEMORA_WheelView.h"
#include "game/board/PropType.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/config/GameConfigs.h"
#include "game/economy/CurrencyManager.h"
#include "game/views/ZEMORA_SettingView.h"
#include "sdk/ServerTimeMgr.h"
#include "tests/app/views/test_package.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/game/BoardTestSupport.h"

using zemora::Autoplay;
using zemora::ZEMORA_LoadingView;
using zemora::ZEMORA_Piece;
using zemora::ZEMORA_Raycast;

namespace game_test {
namespace {

// The board under a camera, after the start-up road: the loading view has
// closed and the start screen is not there.
class AutoplayTest : public BoardTest {
 protected:
  // No start-up road runs here, so the flag that tells of its end is set by hand. The listener
  // notes the world point of each press the board hears.
  void SetUp() override {
    BoardTest::SetUp();
    camera = AddMainCamera();
    InitBoard();
    ZEMORA_LoadingView::set_LoadingCompeleted(true);
    ZEMORA_Raycast::RayCastEvent().Add([this](engine::Vector3 p) { pressed.push_back(p); });
  }
  // A world height just above the top edge of the screen.
  float AboveTheScreen() const {
    // Takes a pixel 100 above the screen's height and keeps only its world y, so callers choose
    // their own x.
    return camera->ScreenToWorldPoint({540, static_cast<float>(engine::Screen::height()) + 100, 10}).y;
  }
  // Counts taps on UI as well as on balls, unlike pressed, which hears the board alone. In the H5
  // entrance test this ends at 2 while pressed holds 1.
  int Presses() { return engine().Service<Autoplay>().presses(); }

  engine::Camera* camera = nullptr;
  std::vector<engine::Vector3> pressed;
};

TEST_F(AutoplayTest, PressesABallThatHasAMergeableNeighbour) {
  // The level-0 ball has no partner, while the two level-1 balls lie 1.05 apart, close enough to
  // merge, so the press has to go to the pair.
  Place(0, -3, 0);
  Place(1, 0, 0);
  Place(1, 1.05f, 0);
  Autoplay::Start(engine(), 1.0f);
  // At 0.9 s the first turn has not come; the next 0.2 s pass the 1 s mark. This shows that
  // starting does not press at once.
  engine().StepSeconds(0.9f);
  EXPECT_TRUE(trace.empty());
  engine().StepSeconds(0.2f);
  EXPECT_EQ(trace, (std::vector<std::string>{"3001(1)", "5001", "3000(1)"}));
  EXPECT_EQ(Presses(), 1);
}

TEST_F(AutoplayTest, PressesNothingUntilTheLoadingViewHasClosed) {
  Place(1, 0, 0);
  Place(1, 1.05f, 0);
  // Two states must each hold the player back: first the road is unfinished, then it has finished
  // but the loading view still exists. Together they last 3.1 s, so three turns go by without a
  // press.
  ZEMORA_LoadingView::set_LoadingCompeleted(false);
  auto* loading = engine::GameObject::Create("LoadingView")->AddComponent<ZEMORA_LoadingView>();
  Autoplay::Start(engine(), 1.0f);
  engine().StepSeconds(2.1f);
  ZEMORA_LoadingView::set_LoadingCompeleted(true);  // the road has finished; the view ends its pass
  engine().StepSeconds(1.0f);
  EXPECT_EQ(Presses(), 0);
  EXPECT_TRUE(pressed.empty());

  // With the view gone, the turn at 4 s presses once. Turns that passed during loading are not
  // made up for, or the count would be higher.
  engine::Destroy(loading->gameObject());
  engine().StepSeconds(1.0f);
  EXPECT_EQ(Presses(), 1);
  EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(AutoplayTest, PressesOnlyBallsAtRestOnTheScreen) {
  const float top = AboveTheScreen();
  Place(2, 0, top);  // spawned above the screen, not yet fallen in
  Place(2, 1.05f, top);
  // These two are 1.05 apart and share a level, so only their motion rules them out. Being
  // kinematic, they are not slowed by gravity or contacts, and their equal velocity keeps the gap
  // unchanged.
  for (float x : {-2.0f, -0.95f}) {
    auto* body = Place(3, x, -2)->gameObject()->AddComponent<engine::Rigidbody2D>();
    body->set_bodyType(engine::RigidbodyType2D::Kinematic);
    body->set_velocity({0.5f, 0});
  }
  engine::LogCapture log;
  Autoplay::Start(engine(), 1.0f);
  // Covers the turns at 1 s and 2 s; each finds no move and logs it, hence the count of 2 below.
  engine().StepSeconds(2.1f);
  EXPECT_EQ(Presses(), 0);
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(log.Count("autoplay: no move on the board"), 2u);

  // A resting pair on the screen gives the third turn a move while the unfit pairs are still
  // there. The press must land on a ball's centre, here the first at (1, 2).
  Place(4, 1, 2);
  Place(4, 2.05f, 2);
  engine().StepSeconds(1.0f);
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_NEAR(pressed[0].x, 1, 1e-3);
  EXPECT_NEAR(pressed[0].y, 2, 1e-3);
}

TEST_F(AutoplayTest, SpinsAnOfferedWheelAndLeavesTheBoardAloneUntilItHasClosed) {
  Place(1, 0, 0);
  Place(1, 1.05f, 0);
  std::ifstream in(SourceDir() / "assets" / "templates" / "WheelView.json");
  zemora::testing::TestPackage package;
  package.Add("WheelView", nlohmann::json::parse(in)).Install(engine());
  // With a single slot the spin can land on nothing else, so the cash balance must be 5 at the
  // end. The config is loaded after it is served and before the wheel is shown.
  Serve("wheel", R"({"slots":[{"index":0,"weight":1,"value":5}],"presetIndices":"[]"})");
  zemora::GameConfigs::LoadGameConfig();
  QOR::ZEMORA_RewardUIRoot::Instance()->AddView<zemora::ZEMORA_WheelView>();
  engine().StepFrames(3);
  auto* wheel = engine::FindObjectOfType<zemora::ZEMORA_WheelView>();
  ASSERT_NE(wheel, nullptr);

  engine::LogCapture log;
  Autoplay::Start(engine(), 1.0f);
  engine().StepSeconds(1.1f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Button_Spin: the lucky wheel is offered"));
  EXPECT_FALSE(wheel->spinButton->interactable()) << "the tap reached the spin button";
  // The spin starts at the 1 s turn and takes 3 s, so at 3.1 s the wheel still turns and two more
  // turns have passed without a press. At 4.6 s the view must be gone, and the turn at 5 s goes to
  // a ball.
  engine().StepSeconds(2.0f);
  EXPECT_TRUE(pressed.empty()) << "no ball is pressed while the wheel turns";
  engine().StepSeconds(1.5f);  // the 3 s turn and the closing clip
  EXPECT_EQ(engine::FindObjectOfType<zemora::ZEMORA_WheelView>(), nullptr);
  EXPECT_DOUBLE_EQ(zemora::CurrencyManager::GetBalance(zemora::CurrencyManager::kCash), 5);
  engine().StepSeconds(1.0f);
  EXPECT_EQ(pressed.size(), 1u) << "back to the board";
}

TEST_F(AutoplayTest, PressesTheH5EntranceWhileItShowsBeforeAnyBall) {
  Place(1, 0, 0);
  Place(1, 1.05f, 0);
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::Image* image = engine::testing::MakeImage("H5Entrance", canvas->transform(), {200, 200}, {300, 200});
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  image->gameObject()->AddComponent<zemora::ZEMORA_H5Entrance>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  // The entrance is active when created and hides itself within this frame; without the step the
  // first turn would find it showing.
  engine().StepFrames(1);
  ASSERT_FALSE(image->gameObject()->activeSelf()) << "it starts hidden";

  Autoplay::Start(engine(), 1.0f);
  engine().StepSeconds(1.1f);
  EXPECT_EQ(pressed.size(), 1u) << "hidden, it is passed over for a ball";

  // The first turn went to a ball because the entrance was hidden. Now the second must click the
  // entrance and leave pressed at 1, which makes two presses in all.
  image->gameObject()->SetActive(true);
  engine().StepSeconds(1.0f);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(pressed.size(), 1u);
  EXPECT_EQ(Presses(), 2);
}

TEST_F(AutoplayTest, LeavesTheSettingsBeforePressingAGuideThatCameUpUnderThem) {
  std::ifstream in(SourceDir() / "assets" / "templates" / "SettingView.json");
  zemora::testing::TestPackage package;
  package.Add("SettingView", nlohmann::json::parse(in)).Install(engine());
  QOR::ZEMORA_RewardUIRoot::Instance()->AddView<zemora::ZEMORA_SettingView>();
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::Image* image = engine::testing::MakeImage("Target", canvas->transform(), {200, 200}, {300, 200});
  auto* guide = engine::GameObject::Create("Guide")->AddComponent<QOR::GuideController>();
  // The guide already has a target at the first turn, so the player has two things to press and
  // the settings must win.
  guide->target = image->gameObject()->GetComponent<engine::RectTransform>();
  engine().StepFrames(3);
  ASSERT_NE(engine::FindObjectOfType<zemora::ZEMORA_SettingView>(), nullptr);

  engine::LogCapture log;
  Autoplay::Start(engine(), 1.0f);
  engine().StepSeconds(1.1f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Button_Close: the settings are left"));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "the guided Target"));
  // Leaves room for the settings to finish closing and for a later turn to find the guide free.
  engine().StepSeconds(2.0f);  // the closing clip, then the guide
  EXPECT_EQ(engine::FindObjectOfType<zemora::ZEMORA_SettingView>(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "the guided Target"));
}

// Chest popups, one after another, whose multiplied claim needs a video and
// whose close shows an interstitial when the pacing lets one through.
TEST_F(AutoplayTest, TakesNoVideoForASpellSoThatAnInterstitialOnCloseComesDueAndTakesIt) {
  std::ifstream in(SourceDir() / "assets" / "templates" / "CollectChestView.json");
  zemora::testing::TestPackage package;
  package.Add("CollectChestView", nlohmann::json::parse(in)).Install(engine());
  const auto& chest = zemora::GameConfigs::gameRewardConfig().chestReward;
  const auto& rule = zemora::GameConfigs::gameRewardConfig().interstitialRule;
  // The rows depend on the loaded config: without insOnClose a close would never bring an
  // interstitial, and freeCount must be above 0 because some rows use freeCount - 1.
  ASSERT_TRUE(chest.insOnClose);
  ASSERT_GT(rule.freeCount, 0);
  const QOR::DateTime now = QOR::ServerTimeMgr::GetRealDateTime();
  // One second more than the interval, so the last ad is just old enough for the pacing to allow
  // another.
  const QOR::DateTime longAgo = now - std::chrono::seconds(rule.interval + 1);
  constexpr const char* kVideo = "multiplies it through a rewarded video";
  constexpr const char* kBase = "closes it and takes the base";
  constexpr const char* kQuiet = "closes it: no video until an interstitial on close is due";
  constexpr const char* kDue = "closes it: the interstitial on close is due";
  // What is stored before a popup opens, and the piece of log text its turn must produce. The rows
  // are one sequence and cannot be reordered: "an ad a moment ago", "alternating", "the fourth
  // offer" and "quiet" store the same values, yet expect video, video, base and quiet. The choice
  // thus depends on the offers before it, which the player remembers although Start is called
  // again for each row.
  struct Row {
    const char* what;
    int freeChancesUsed;
    QOR::DateTime lastAd;
    const char* decision;
  } rows[] = {
      {"due at once", rule.freeCount, longAgo, kDue},
      {"an ad a moment ago", rule.freeCount, now, kVideo},
      {"free chances left", rule.freeCount - 1, longAgo, kBase},
      {"alternating", rule.freeCount, now, kVideo},
      {"the fourth offer", rule.freeCount, now, kBase},
      {"quiet", rule.freeCount, now, kQuiet},
      {"quiet with free chances left", rule.freeCount - 1, longAgo, kQuiet},
      {"due after the quiet", rule.freeCount, longAgo, kDue},
      {"alternating again", rule.freeCount, now, kVideo},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Uses up the free claims, so the multiplied claim needs a video; the NeedsVideo check below
    // confirms it before the player decides.
    zemora::LocalData::SetChestAdVideoFree(chest.freeClaims);
    zemora::LocalData::SetAdInsFree(row.freeChancesUsed);
    zemora::LocalData::SetLastPlayAdTime(row.lastAd);
    zemora::ZEMORA_CollectChestView::Show();
    engine().StepFrames(3);
    auto* popup = engine::FindObjectOfType<zemora::ZEMORA_CollectChestView>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->NeedsVideo());
    // Made anew for each row, so a decision logged for an earlier popup cannot satisfy this one.
    engine::LogCapture log;
    Autoplay::Start(engine(), 1.0f);
    engine().StepSeconds(1.1f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, row.decision));
    // Compares the pointers, not the text, which works because the rows hold these same constants.
    // Only the video decision presses the claim button; the other three press close.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, row.decision == kVideo ? "on Button_Claim" : "on Button_Close"));
    popup->Close();
    engine().StepFrames(2);
  }
}

// The game view, for its refresh prop with three uses left.
void OpenGameView() {
  std::ifstream in(SourceDir() / "assets" / "templates" / "GameView.json");
  engine::Instantiate(*engine::Template::FromJson("GameView", nlohmann::json::parse(in)),
                      QOR::ZEMORA_GameUIRoot::Instance()->transform());
  // The count turns up again as "3 left" in the player's log line, and drops to 2 when the prop is
  // used.
  zemora::LocalData::SetPropCount(zemora::PropType::Refresh, 3);
}

// As a player would: a board filled most of its height is shuffled, but not
// again and again while it stays full.
TEST_F(AutoplayTest, PressesTheRefreshPropOnACrowdedBoardAtMostEveryTwoMinutes) {
  OpenGameView();
  engine().StepFrames(1);
  // Pairs from the floor up to y = -1.5, under half of the way to the full
  // line; the board takes no taps, so it stays as it is.
  auto placeRows = [this](float from, float to) {
    // Steps of 1 from a half are exact in float, so the last row is included: -4.5 to -1.5 gives
    // four rows of two balls, and -0.5 to 1.5 gives three more.
    for (float y = from; y <= to; y += 1) {
      Place(1, 0, y);
      Place(1, 1.05f, y);
    }
  };
  placeRows(-4.5f, -1.5f);
  // With the board deaf to taps the chosen pair does not merge, so the height stays as laid out.
  // The player still picks and logs a ball, which shows that it did not yet find the board
  // crowded.
  ZEMORA_Raycast::canClick() = false;
  engine::LogCapture log;
  Autoplay::Start(engine(), 1.0f);
  engine().StepSeconds(1.1f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "on a level-1 ball"));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "the refresh prop"));
  // Up to y = 1.5: most of the way.
  placeRows(-0.5f, 1.5f);
  // Taken before the shuffle, so the same height can be restored afterwards.
  const std::vector<Ball> before = Balls();
  ZEMORA_Raycast::canClick() = true;
  engine().StepSeconds(1.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "the refresh prop (3 left): the board is crowded"));
  EXPECT_EQ(zemora::LocalData::GetPropCount(zemora::PropType::Refresh), 2) << "the tap reached the prop";
  EXPECT_TRUE(pressed.empty());
  // The shuffled balls land where they were; the board stays as full.
  const auto balls = board->allPiece().ToVector();
  // Which ball gets which place does not matter, only that the same places are filled. The list
  // must not be longer than the recorded one, since both are read by the same index.
  for (std::size_t i = 0; i < balls.size(); ++i) balls[i]->transform()->set_position({before[i].x, before[i].y, 0});
  ZEMORA_Raycast::canClick() = false;
  // The prop was pressed at the 2 s turn. These 118 s end at about 120.1 s, short of two minutes
  // after it; the 8 s that follow go past that point, and the second press must come then.
  engine().StepSeconds(118);
  EXPECT_EQ(log.Count("the board is crowded"), 1u) << "not again within two minutes";
  engine().StepSeconds(8);  // the turns drift by up to a frame each
  EXPECT_EQ(log.Count("the board is crowded"), 2u);
}

}  // namespace
}  // namespace game_test

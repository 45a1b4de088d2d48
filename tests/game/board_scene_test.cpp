/*
 * Exercises the scene from the outside: screen presses that travel through camera and raycast to
 * the board, the first game guide, the rating request, the combo cooldown and the shuffle.
 * TouchTest adds a camera, initialises the board and records the tap events, and its Press turns a
 * world point into an injected screen tap. A tap that gets through shows up both in tapped and in
 * the trace; a blocked one shows up in neither. Tests that need the scene's own start-up call
 * game->Init after preparing the stored flags.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/storage/LocalData.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Camera.h"
#include "game/economy/CurrencyManager.h"
#include "tests/app/views/test_package.h"
#include "tests/game/BoardTestSupport.h"

using zemora::CurrencyManager;
using zemora::LocalData;
using zemora::ZEMORA_Piece;
using zemora::ZEMORA_Raycast;

namespace game_test {
namespace {

nlohmann::json AssetTemplate(const std::string& name) {
  std::ifstream in(SourceDir() / "assets" / "templates" / (name + ".json"));
  return nlohmann::json::parse(in);
}

// The board under a camera, so that screen presses reach it.
class TouchTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    camera = AddMainCamera();
    InitBoard();
    ZEMORA_Raycast::RayCastEvent().Add([this](engine::Vector3 p) { tapped.push_back(p); });
  }
  void Press(engine::Vector3 world) {
    // Converted to screen coordinates so that the tap takes the same way through input and raycast
    // as a real one, rather than calling the board directly.
    engine::Vector3 s = camera->WorldToScreenPoint(world);
    engine::InputInjector::Tap({s.x, s.y});
    // The injected tap is not handled at once; the frames give input and raycast time to process
    // it.
    engine().StepFrames(2);
  }
  engine::Camera* camera = nullptr;
  std::vector<engine::Vector3> tapped;
};

TEST_F(TouchTest, APressOnABallRaisesTheTapThenMergesItsCluster) {
  Place(0, 0, 0);
  Place(0, 1, 0);
  // Off the ball's centre on purpose: the event must carry the point pressed, not the position of
  // the ball.
  Press({0.1f, 0.2f, 0});
  ASSERT_EQ(tapped.size(), 1u);
  // The point has gone to the screen and back, hence the tolerance.
  EXPECT_NEAR(tapped[0].x, 0.1f, 1e-3);
  EXPECT_NEAR(tapped[0].y, 0.2f, 1e-3);
  EXPECT_EQ(trace, (std::vector<std::string>{"3001(1)", "5001", "3000(1)"}));
}

// Gives the ray something to hit that carries a collider but no piece, as opposed to hitting
// nothing at all.
void AddWallBelow() {
  auto* wall = engine::GameObject::Create("Wall");
  wall->transform()->set_position({0, -3, 0});
  wall->AddComponent<engine::BoxCollider2D>();
}
void TurnClicksOff() { ZEMORA_Raycast::canClick() = false; }
// The image's anchors run from corner to corner of the canvas with no size offset, so it covers
// every point of the screen, the balls included.
void CoverWithAUiGraphic() {
  nlohmann::json cover = {{"name", "Cover"},
                          {"rect", nlohmann::json::object()},
                          {"components", {{{"type", "Canvas"}}}},
                          {"children",
                           {{{"name", "Image"},
                             {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                             {"components", {{{"type", "Image"}}}}}}}};
  engine::Instantiate(*engine::Template::FromJson("Cover", cover));
}

struct MissCase {
  const char* name;
  void (*arrange)();  // null: nothing
  engine::Vector3 at;
};
void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }
class PressMissTest : public TouchTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(PressMissTest, DoesNotReachTheBoard) {
  // A mergeable pair at the origin, so that a press there which got through would leave a trace
  // and not pass unnoticed.
  Place(0, 0, 0);
  Place(0, 1, 0);
  if (GetParam().arrange) GetParam().arrange();
  Press(GetParam().at);
  // The flag is shared by all tests in the process, so it is switched back on in every case, also
  // for rows that did not touch it.
  ZEMORA_Raycast::canClick() = true;
  EXPECT_TRUE(tapped.empty());
  EXPECT_TRUE(trace.empty());
}
INSTANTIATE_TEST_SUITE_P(Presses, PressMissTest,
                         ::testing::Values(MissCase{"OnAColliderThatIsNoBall", AddWallBelow, {0, -3, 0}},
                                           MissCase{"OnNothing", nullptr, {0, 3, 0}},
                                           MissCase{"WhileClicksAreOff", TurnClicksOff, {0, 0, 0}},
                                           MissCase{"UnderAUiGraphic", CoverWithAUiGraphic, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, TheFirstGameShowsTheGuideUntilTheFirstBallTap) {
  // The guide needs its template, which therefore has to be installed before Init asks for it.
  zemora::testing::TestPackage package;
  package.Add("GuideMask", AssetTemplate("GuideMask"));
  package.Install(engine());
  LocalData::SetGuideGame(true);

  game->Init();
  // Init uses up the flag, so the guide belongs to one start only.
  EXPECT_FALSE(LocalData::GetGuideGame());
  EXPECT_FALSE(board->hintTimer()) << "the guided load starts no hint";
  // The mask is not required to exist right after Init; a few frames let its load finish.
  engine().StepFrames(3);
  ASSERT_NE(engine::GameObject::Find("GuideMask"), nullptr);
  EXPECT_EQ(TrackedEvents(), (std::vector<std::string>{"guide_game_tips"}));

  // The overlay takes no rays: the press reaches a ball beneath it.
  ZEMORA_Piece* any = board->allPiece().ToVector().front();
  Press(any->transform()->position());
  EXPECT_EQ(tapped.size(), 1u);
  // The tap on the ball both reports the guide as done and removes the mask.
  EXPECT_EQ(TrackedEvents(), (std::vector<std::string>{"guide_game_tips", "guide_tile_suc"}));
  EXPECT_EQ(engine::GameObject::Find("GuideMask"), nullptr);
}

TEST_F(TouchTest, RateUsIsQueuedOnceWhenTheBalanceReachesTheThreshold) {
  game->Init();
  const int threshold = zemora::GameConfigs::gameCommonConfig().rateUsConfig.cashThreshold;
  engine::LogCapture log;
  // One below the threshold, so the request must still be open after the event.
  CurrencyManager::AddCurrency(0, threshold - 1);
  // AddCurrency does not raise the change event itself, so the scene learns of the new balance
  // from this call.
  CurrencyManager::RaiseCurrencyChanged();
  EXPECT_TRUE(LocalData::GetRateUs());
  CurrencyManager::AddCurrency(0, 1);
  CurrencyManager::RaiseCurrencyChanged();
  // The balance still meets the threshold here, but the flag is already cleared, so no second
  // request may follow.
  CurrencyManager::RaiseCurrencyChanged();
  EXPECT_FALSE(LocalData::GetRateUs());
  // The view's template is not built yet: the one request shows as one failed load.
  EXPECT_EQ(log.Count("RateUsView"), 1u);
}

TEST_F(TouchTest, TheComboPopupWaitsOutItsCooldownInGameTime) {
  game->Init();
  const float cooldown = static_cast<float>(zemora::GameConfigs::gameRewardConfig().comboReward.cooldown);
  game->isComboShow = false;
  game->ComboTimeout();
  engine().StepSeconds(cooldown - 0.1f);
  EXPECT_FALSE(game->isComboShow);
  // With time stopped, a further second must not count; in real time the cooldown would be over by
  // 0.9 s. The last 0.2 s then bring game time to 0.1 s past the cooldown.
  engine::Time::set_timeScale(0);
  engine().StepSeconds(1);
  EXPECT_FALSE(game->isComboShow);
  engine::Time::set_timeScale(1);
  engine().StepSeconds(0.2f);
  EXPECT_TRUE(game->isComboShow);
}

TEST_F(TouchTest, ShuffleWithFewBallsStillLifts) {
  // An empty board is a valid case and reports success as well.
  EXPECT_TRUE(game->Shuffle());
  ZEMORA_Piece* only = Place(0, 1, 1);
  ZEMORA_Piece* hidden = Place(0, 2, 2);
  hidden->gameObject()->SetActive(false);
  EXPECT_TRUE(game->Shuffle());
  // With a single active ball there is no place to swap with, so it keeps x = 1 and is lifted by
  // 12, from y = 1 to 13.
  EXPECT_EQ(only->transform()->position(), engine::Vector3(1, 13, 0));
  EXPECT_EQ(hidden->transform()->position(), engine::Vector3(2, 2, 0)) << "inactive balls stay";
}

}  // namespace
}  // namespace game_test

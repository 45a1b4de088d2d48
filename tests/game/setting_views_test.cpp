/*
 * Drives the settings and rate-us views on a running engine and checks what a press leaves behind:
 * stored switches, audio and haptics state, played sounds, started Android activities, and whether
 * the view is still there. The shared fixture installs both view templates before a test opens
 * anything. Settings tests enter through the game view's own settings button, while rate-us tests
 * queue their view on the reward UI root; both step three frames before looking the view up.
 * Sounds and Java calls come from recorded lists, so a test clears the list first or compares
 * counts from before and after.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalData.h"
#include "app/ui/CustomToggle.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/native/AndroidJavaRuntime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/views/ZEMORA_GameView.h"
#include "game/views/ZEMORA_RateUsView.h"
#include "game/views/ZEMORA_SettingView.h"
#include "tests/app/views/test_package.h"
#include "tests/game/GameViewTestSupport.h"

namespace game_test {
namespace {

using zemora::LocalData;
using zemora::ZEMORA_RateUsView;
using zemora::ZEMORA_SettingView;

// The game view with the shipped settings and rate-us templates in the package.
class SettingViewsTest : public GameViewTest {
 protected:
  // A template that cannot be opened leaves an empty stream, on which json::parse throws, so the
  // test fails here and not later at a view that never appears.
  void SetUp() override {
    GameViewTest::SetUp();
    for (const char* name : {"SettingView", "RateUsView"}) {
      std::ifstream in(SourceDir() / "assets" / "templates" / (std::string(name) + ".json"));
      package_.Add(name, nlohmann::json::parse(in));
    }
    package_.Install(engine());
  }

  // The sound record is cleared before the press, so a later count starts with the settings
  // button's own click. Returns null when the game view, its button or the opened view is missing,
  // so callers assert on the result before using it.
  ZEMORA_SettingView* OpenSettings() {
    engine::AudioManager::ClearPlayed();
    auto* game = Part<zemora::ZEMORA_GameView>();
    EXPECT_NE(game, nullptr);
    if (!game || !game->settingButton) return nullptr;
    game->settingButton->onClick.Invoke();
    engine().StepFrames(3);
    return engine::FindObjectOfType<ZEMORA_SettingView>();
  }

  // Counts whole-name matches since the last ClearPlayed, each comparison adding 0 or 1. "click"
  // therefore does not count a "clickClose".
  static int Sounds(const std::string& name) {
    int n = 0;
    for (const auto& played : engine::AudioManager::Played()) n += played.name == name;
    return n;
  }

  zemora::testing::TestPackage package_;
};

// One switch and the value it is stored with before the view opens. The member pointer picks the
// toggle and the function pointers reach its storage and its effect, so one test body serves all
// three switches.
struct SwitchCase {
  const char* name;
  bool stored;
  QOR::CustomToggle* ZEMORA_SettingView::*toggle;
  void (*store)(bool);
  bool (*stored_now)();
  bool (*applied)();  // the audio or haptics switch it drives
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in failures;
// without it the struct would be printed as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

bool MusicApplied() { return engine::AudioManager::musicOn(); }
bool SoundApplied() { return engine::AudioManager::soundOn(); }
bool VibrateApplied() { return engine::Haptics::HapticsActive(); }

class SettingSwitchTest : public SettingViewsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingSwitchTest, OpeningAppliesTheStoredSwitchOnceAndAFlipIsStoredAtOnce) {
  const SwitchCase& c = GetParam();
  // Stored before the view opens, because opening is what must carry the value to the toggle and
  // on to the audio or haptics switch.
  c.store(c.stored);
  ZEMORA_SettingView* view = OpenSettings();
  ASSERT_NE(view, nullptr);
  engine::Toggle* toggle = (view->*c.toggle)->tg.Get();
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->isOn(), c.stored);
  EXPECT_EQ(c.applied(), c.stored);
  // Each of the three handlers ran exactly once at open, each with its click.
  EXPECT_EQ(Sounds("click"), 1 + 3) << "the settings button's click and one per switch";

  // The flip goes through the toggle's setter while the view stays open, so the new value must be
  // stored without waiting for a close. It adds one click to the four heard so far, which makes 5.
  toggle->set_isOn(!c.stored);
  EXPECT_EQ(c.stored_now(), !c.stored);
  EXPECT_EQ(c.applied(), !c.stored);
  EXPECT_EQ(Sounds("click"), 5);
}

// MusicOff, SoundOff and VibrateOn each store the opposite of the value an unset switch opens
// with, so a view that ignored the store would fail them. The names become part of the test names
// and must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Switches, SettingSwitchTest,
    ::testing::Values(SwitchCase{"MusicOff", false, &ZEMORA_SettingView::musicToggle, LocalData::SetMusicOn,
                                 LocalData::GetMusicOn, MusicApplied},
                      SwitchCase{"MusicOn", true, &ZEMORA_SettingView::musicToggle, LocalData::SetMusicOn,
                                 LocalData::GetMusicOn, MusicApplied},
                      SwitchCase{"SoundOff", false, &ZEMORA_SettingView::soundToggle, LocalData::SetSoundEffectsOn,
                                 LocalData::GetSoundEffectsOn, SoundApplied},
                      SwitchCase{"VibrateOn", true, &ZEMORA_SettingView::vibrateToggle, LocalData::SetVibrateOn,
                                 LocalData::GetVibrateOn, VibrateApplied}),
    [](const auto& info) { return std::string(info.param.name); });

// Stores nothing itself before opening, so the toggles show the defaults. Vibration is also
// checked at the haptics switch, since opening applies the value as well as showing it.
TEST_F(SettingViewsTest, UnsetSwitchesOpenWithMusicAndSoundOnAndVibrationOff) {
  ZEMORA_SettingView* view = OpenSettings();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->musicToggle->tg->isOn());
  EXPECT_TRUE(view->soundToggle->tg->isOn());
  EXPECT_FALSE(view->vibrateToggle->tg->isOn());
  EXPECT_FALSE(engine::Haptics::HapticsActive());
}

TEST_F(SettingViewsTest, PanelsOpenAndCloseWithTheirSoundsAndCloseEndsWithTheClip) {
  ZEMORA_SettingView* view = OpenSettings();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->privatePanel, nullptr);
  ASSERT_NE(view->userPanel, nullptr);
  EXPECT_FALSE(view->privatePanel->activeSelf());
  EXPECT_FALSE(view->userPanel->activeSelf());
  auto* binder = view->GetComponent<zemora::ZEMORA_PrefabBinder>();
  // Clears the sounds before each press, so the counts that follow belong to that press alone.
  // Buttons are looked up by their binder names, as the view has no field for them here.
  auto press = [&](const char* name) {
    engine::AudioManager::ClearPlayed();
    binder->GetObj<engine::Button>(name)->onClick.Invoke();
  };
  press("Button_Private");
  EXPECT_TRUE(view->privatePanel->activeSelf());
  EXPECT_EQ(Sounds("click"), 1);
  press("Button_PrivateClose");
  EXPECT_FALSE(view->privatePanel->activeSelf());
  EXPECT_EQ(Sounds("clickClose"), 1);
  press("Button_User");
  EXPECT_TRUE(view->userPanel->activeSelf());
  press("Button_UserClose");
  EXPECT_FALSE(view->userPanel->activeSelf());

  // No frame is stepped between this press and the first lookup, so the view must still be found.
  // The second that follows has to cover both the closing clip and the removal of the view.
  press("Button_Close");
  EXPECT_EQ(Sounds("clickClose"), 1);
  EXPECT_NE(engine::FindObjectOfType<ZEMORA_SettingView>(), nullptr) << "its closing clip runs first";
  engine().StepSeconds(1);
  EXPECT_EQ(engine::FindObjectOfType<ZEMORA_SettingView>(), nullptr);
}

// Counts over the whole record, which is not cleared here, so callers take the difference between
// two readings.
int StartedActivities() {
  int n = 0;
  for (const auto& call : engine::AndroidJavaRuntime::Calls()) n += call.member == "startActivity";
  return n;
}

// An answer's button by its binder name, and how many activities pressing it should start.
struct RateCase {
  const char* button;
  int reviews;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.button; }

class RateUsTest : public SettingViewsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateUsTest, FiveStarsAsksForTheReviewAndEveryAnswerCloses) {
  LocalData::SetRateUs(true);
  QOR::ZEMORA_RewardUIRoot::Instance()->AddQueueView<ZEMORA_RateUsView>();
  engine().StepFrames(3);
  auto* view = engine::FindObjectOfType<ZEMORA_RateUsView>();
  ASSERT_NE(view, nullptr);
  // Read after the view has opened, so that only activities started by the answer enter the
  // difference.
  const int before = StartedActivities();
  view->GetComponent<zemora::ZEMORA_PrefabBinder>()->GetObj<engine::Button>(GetParam().button)->onClick.Invoke();
  EXPECT_EQ(StartedActivities() - before, GetParam().reviews);
  engine().StepSeconds(1);
  EXPECT_EQ(engine::FindObjectOfType<ZEMORA_RateUsView>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, RateUsTest,
                         ::testing::Values(RateCase{"Button_FiveStar", 1}, RateCase{"Button_OneToFourStar", 0},
                                           RateCase{"Button_Close", 0}),
                         [](const auto& info) { return std::string(info.param.button); });

struct StarCase {
  int star;  // 1 to 5, left to right
  int reviews;
};

class RateUsStarTest : public SettingViewsTest, public ::testing::WithParamInterface<StarCase> {};

// The player answers by pressing a star: the fifth asks for the review.
TEST_P(RateUsStarTest, APressedStarAnswersAndCloses) {
  LocalData::SetRateUs(true);
  QOR::ZEMORA_RewardUIRoot::Instance()->AddQueueView<ZEMORA_RateUsView>();
  engine().StepFrames(3);
  auto* view = engine::FindObjectOfType<ZEMORA_RateUsView>();
  ASSERT_NE(view, nullptr);
  const int star = GetParam().star;
  // The first four stars are images inside one shared button, while the fifth is a button of its
  // own. Star 3 gives "Panel/Stars/Button_OneToFourStar/Image_Star_3" and star 5 gives
  // "Panel/Stars/Button_FiveStar".
  const std::string path = star < 5 ? "Panel/Stars/Button_OneToFourStar/Image_Star_" + std::to_string(star)
                                    : std::string("Panel/Stars/Button_FiveStar");
  auto* rect = dynamic_cast<engine::RectTransform*>(view->transform()->Find(path));
  ASSERT_NE(rect, nullptr) << path;
  // Corners 0 and 2 lie diagonally opposite, so half their sum is the star's centre. The tap goes
  // in at that screen point instead of invoking onClick, so the test also fails if something
  // covers the star or its image passes no press to the button.
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const engine::Camera* camera = view->GetComponent<engine::Canvas>()->rootCanvas()->EventCamera();
  const int before = StartedActivities();
  engine::InputInjector::Tap(
      engine::RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f));
  engine().StepSeconds(1);
  EXPECT_EQ(StartedActivities() - before, GetParam().reviews);
  EXPECT_EQ(engine::FindObjectOfType<ZEMORA_RateUsView>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stars, RateUsStarTest,
                         ::testing::Values(StarCase{1, 0}, StarCase{2, 0}, StarCase{3, 0}, StarCase{4, 0},
                                           StarCase{5, 1}),
                         [](const auto& info) { return std::to_string(info.param.star); });

}  // namespace
}  // namespace game_test

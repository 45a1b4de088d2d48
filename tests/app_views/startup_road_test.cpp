/*
 * Runs the app's startup on a real engine and checks what it leaves behind: log order, recorded
 * calls, open views and played sounds. Start adds the main component with a chosen SDK result, and
 * each test then steps the engine by hand, because startup advances with engine time. Results are
 * read from the log captured by the fixture, from the shared StartupRecord and from the children
 * of the game UI root. One test runs the road for both SDK results; the others cover a repeated
 * completion and a tap on Play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/StartupPlaceholders.h"
#include "app/SystemTypes.h"
#include "app/ZEMORA_LoadingView.h"
#include "app/ZEMORA_Main.h"
#include "app/ZEMORA_MainView.h"
#include "app/ZEMORA_UIRoots.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"

namespace zemora {
namespace {

using placeholder::StartupRecord;

// The road on the packed game assets, from the start scene.
class StartupRoadTest : public ::testing::Test {
 protected:
  // Runs while the member e is being initialised, so the system types are registered before the
  // engine exists.
  static engine::EngineOptions Options() {
    RegisterSystemTypes();
    engine::EngineOptions o;
    o.application.streaming_assets_path = ZEMORA_TEST_DATA_DIR;
    o.application.resources_path = ZEMORA_TEST_DATA_DIR "/Resources";
    return o;
  }
  // The SDK result is stored before the component is added, so it is in place before any of the
  // component's own code runs.
  void Start(bool sdkSuccess) {
    StartupRecord::Get().sdkInitSuccess = sdkSuccess;
    main = engine::GameObject::Create("Main")->AddComponent<ZEMORA_Main>();
  }
  // Where each text first appears in the log; -1 when it does not.
  std::vector<long> Positions(const std::vector<std::string>& texts) const {
    auto all = log.Texts();
    std::vector<long> out;
    for (const auto& t : texts) {
      // Matches a whole log text, not a part of one.
      auto it = std::find(all.begin(), all.end(), t);
      out.push_back(it == all.end() ? -1 : it - all.begin());
    }
    return out;
  }
  std::vector<std::string> OpenViews() const {
    std::vector<std::string> out;
    for (auto* t : QOR::ZEMORA_GameUIRoot::Instance()->transform()->children()) {
      // A view marked for destruction counts as closed even while it is still a child of the root.
      if (!t->gameObject()->IsDestroying()) out.push_back(t->gameObject()->name());
    }
    return out;
  }
  // Unlike OpenViews, this keeps objects that are being destroyed and skips children without a
  // view component, so the two lists pair up by index only when neither case occurs.
  std::vector<int> Depths() const {
    std::vector<int> out;
    for (auto* t : QOR::ZEMORA_GameUIRoot::Instance()->transform()->children()) {
      if (auto* view = t->gameObject()->GetComponent<QOR::GGViewBase>()) out.push_back(view->Depth());
    }
    return out;
  }

  // Declared before log, so capturing starts after the engine is built and ends before it is torn
  // down.
  engine::Engine e{Options()};
  engine::LogCapture log;
  ZEMORA_Main* main = nullptr;
};

class StartupRoadOutcomeTest : public StartupRoadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartupRoadOutcomeTest, RunsToTheEndWhateverTheSdkReports) {
  const bool success = GetParam();
  Start(success);
  e.StepSeconds(1.0f);

  auto at = Positions({"InitUI", "3", "InitGameScene", "HapticsSupported:False"});
  // Ascending order with a first position of at least 0 also proves that no text is missing: {4,
  // 7, -1, 9} is not sorted, and {-1, 2, 5, 8} is sorted but fails on its front.
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.front() >= 0) << ::testing::PrintToString(at);
  EXPECT_EQ(log.Contains("SDK 初始化成功"), success);
  EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "SDK init failed (success=False)"), !success);

  auto& record = StartupRecord::Get();
  // These hold for a failed SDK result too: the failure changes what is logged, not how far
  // startup gets.
  EXPECT_TRUE(main->IsSdkInitialized());
  EXPECT_TRUE(main->IsReadyToFinish());
  EXPECT_EQ(record.currencyInits, 1);
  EXPECT_EQ(record.gameSceneInits, 1);
  EXPECT_EQ(record.tracked, std::vector<std::string>{"app_open_suc"});
  EXPECT_EQ(record.debuggerOpens, 0);
  EXPECT_TRUE(ZEMORA_LoadingView::LoadingCompeleted());
  EXPECT_TRUE(engine::AudioManager::musicOn());
  EXPECT_TRUE(engine::AudioManager::soundOn());
  EXPECT_FALSE(engine::Haptics::HapticsActive());
  EXPECT_FALSE(engine::Haptics::DebugMode());
  EXPECT_EQ(OpenViews(), (std::vector<std::string>{"LoadingView", "GameView", "MainView"}));
  EXPECT_EQ(Depths(), (std::vector<int>{10000, 1, 2}));  // the start screen above the board's view

  // The loading view closes at the end of its first pass (3 or 4 s); its
  // Destroy starts nothing again.
  e.StepSeconds(3.5f);
  // 1.0 s and 3.5 s make 4.5 s since the start, past the longer of the two passes.
  EXPECT_EQ(OpenViews(), (std::vector<std::string>{"GameView", "MainView"}));
  EXPECT_EQ(record.sdkInits, 1);
  EXPECT_EQ(record.tracked.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SdkOutcome, StartupRoadOutcomeTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Success" : "Failure"; });

TEST_F(StartupRoadTest, ALaterSdkCompletionIsIgnored) {
  Start(true);
  e.StepSeconds(1.0f);
  // Reports the opposite of the first result, so acting on it would show in the record or the log.
  main->OnSdkInitCompleted(false, nullptr);
  EXPECT_EQ(StartupRecord::Get().currencyInits, 1);
  EXPECT_EQ(log.Count("SDK 初始化成功"), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SDK completion reported again"));
}

TEST_F(StartupRoadTest, PlayClosesOnlyTheStartScreen) {
  Start(true);
  e.StepSeconds(5.0f);
  // The tap below has to reach the start screen, so the test stops here if the loading view is
  // still open.
  ASSERT_EQ(OpenViews(), (std::vector<std::string>{"GameView", "MainView"}));
  // The package holds no sound clips yet: let every clip exist.
  engine::AudioManager::SetClipLoader(nullptr);
  // Forgets sounds played during startup, so the list checked below holds only what the tap
  // caused.
  engine::AudioManager::ClearPlayed();

  engine::InputInjector::Tap({540, 400});  // the Play button, 400 px above the bottom edge
  e.StepFrames(3);
  EXPECT_EQ(OpenViews(), std::vector<std::string>{"GameView"});
  const auto& played = engine::AudioManager::Played();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].name, "click");
  EXPECT_EQ(played[0].kind, engine::PlayedSound::Kind::Sound);
}

}  // namespace
}  // namespace zemora

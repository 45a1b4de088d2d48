#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "ads/Ad.h"
#include "app/startup/SystemTypes.h"
#include "app/startup/ZEMORA_LoadingView.h"
#include "app/startup/ZEMORA_Main.h"
#include "app/startup/ZEMORA_MainView.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/vendor/AttributionSdk.h"
#include "engine/vendor/MaxSdk.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/config/GameConfigs.h"
#include "game/config/H5ControlConfig.h"
#include "game/economy/CurrencyManager.h"
#include "sdk/Events.h"
#include "sdk/QORConfig.h"
#include "sdk/http/api/NetConfigMgr.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerServer.h"

namespace zemora {
namespace {

using json = nlohmann::json;

// The road on the packed game assets, from the start scene, with the SDK
// talking to a peer server.
class StartupRoadTest : public ::testing::Test {
 protected:
  static engine::EngineOptions Options() {
    RegisterSystemTypes();
    engine::EngineOptions o;
    o.application.streaming_assets_path = ZEMORA_TEST_DATA_DIR;
    o.application.resources_path = ZEMORA_TEST_DATA_DIR "/Resources";
    return o;
  }
  void SetUp() override {
    ASSERT_TRUE(server.started()) << "node tools/peer-server/server.js did not start";
    engine::AttributionSdk::Script().delayMs = 0;
    Configure("zemora-app-key");
  }
  void TearDown() override { engine::Log::SetLevel(engine::LogLevel::Info); }  // the SDK sets the process-wide filter

  // The shipped SDK configuration, pointed at this test's peer server.
  void Configure(const std::string& appKey) {
    auto config = std::make_shared<QOR::QORConfig>(*QOR::QORConfig::Instance());
    config->serverUrl = server.url();
    config->appKey = appKey;
    QOR::QORConfig::set_Instance(config);
  }
  void Control(const json& change) const { ASSERT_EQ(server.Control(change.dump()), R"({"ok":true})"); }
  std::size_t Logins() const { return json::parse(server.State())["logins"].size(); }

  // Runs the road to its end; the peer server and the attribution stand-in
  // answer in real time, so frames wait for them.
  void StartAndFinish() {
    main = engine::GameObject::Create("Main")->AddComponent<ZEMORA_Main>();
    engine::testing::PumpUntil(e, [] { return ZEMORA_LoadingView::LoadingCompeleted(); });
    ASSERT_TRUE(ZEMORA_LoadingView::LoadingCompeleted()) << "the road did not finish";
  }
  static long Tracked(const std::string& eventName) {
    auto all = game_test::TrackedEvents();
    return std::count(all.begin(), all.end(), eventName);
  }
  // Where each text first appears in the log; -1 when it does not.
  std::vector<long> Positions(const std::vector<std::string>& texts) const {
    auto all = log.Texts();
    std::vector<long> out;
    for (const auto& t : texts) {
      auto it = std::find(all.begin(), all.end(), t);
      out.push_back(it == all.end() ? -1 : it - all.begin());
    }
    return out;
  }
  std::vector<std::string> OpenViews() const {
    std::vector<std::string> out;
    for (auto* t : QOR::ZEMORA_GameUIRoot::Instance()->transform()->children()) {
      if (!t->gameObject()->IsDestroying()) out.push_back(t->gameObject()->name());
    }
    return out;
  }
  std::vector<int> Depths() const {
    std::vector<int> out;
    for (auto* t : QOR::ZEMORA_GameUIRoot::Instance()->transform()->children()) {
      if (auto* view = t->gameObject()->GetComponent<QOR::GGViewBase>()) out.push_back(view->Depth());
    }
    return out;
  }

  PeerServer server;
  engine::Engine e{Options()};
  engine::LogCapture log;
  ZEMORA_Main* main = nullptr;
};

TEST_F(StartupRoadTest, InDebugTheRoadOpensTheMediationDebuggerAndTheAdLayerIsCounted) {
  auto config = std::make_shared<QOR::QORConfig>(*QOR::QORConfig::Instance());
  config->debug = true;
  QOR::QORConfig::set_Instance(config);
  StartAndFinish();
  EXPECT_EQ(engine::MaxSimulator::DebuggerOpens(), 1);
  EXPECT_TRUE(QOR::Ad::isInitialized());
  // AdHelper keeps LastPlayAdTime; the messaging adapter reports the first ad
  // after an opened notification.
  EXPECT_EQ(QOR::Events::_onAdShowEvent().Count(), 2u);
}

struct SdkCase {
  const char* name;
  json control;  // the peer server's script; null: none
  std::string appKey;
  bool reported;         // what the SDK reports to the road
  const char* sdkError;  // what the SDK logs of its failure; null: nothing
  std::size_t logins;
};

void PrintTo(const SdkCase& c, std::ostream* os) { *os << c.name; }

class StartupRoadOutcomeTest : public StartupRoadTest, public ::testing::WithParamInterface<SdkCase> {};

TEST_P(StartupRoadOutcomeTest, RunsToTheEndWhateverTheSdkReports) {
  const SdkCase& c = GetParam();
  if (!c.control.is_null()) Control(c.control);
  Configure(c.appKey);
  StartAndFinish();

  auto at = Positions({"InitUI", "3", "InitGameScene", "HapticsSupported:False"});
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.front() >= 0) << ::testing::PrintToString(at);
  EXPECT_EQ(log.Contains("SDK 初始化成功"), c.reported);
  EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "SDK init failed (success=False)"), !c.reported);
  if (c.sdkError) {
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.sdkError));
  }
  EXPECT_EQ(Logins(), c.logins);

  EXPECT_TRUE(main->IsSdkInitialized());
  EXPECT_TRUE(main->IsReadyToFinish());
  EXPECT_NE(CurrencyManager::GetCurrencySymbol(), "") << "the currency was not set up";
  EXPECT_TRUE(GameConfigs::IsLoaded());
  EXPECT_TRUE(H5ControlConfig::IsLoaded());
  EXPECT_NE(ZEMORA_GameScene::Instance(), nullptr);
  EXPECT_EQ(Tracked("app_open_suc"), 1);
  EXPECT_EQ(engine::MaxSimulator::DebuggerOpens(), 0);
  EXPECT_TRUE(engine::AudioManager::musicOn());
  EXPECT_TRUE(engine::AudioManager::soundOn());
  EXPECT_FALSE(engine::Haptics::HapticsActive());
  EXPECT_FALSE(engine::Haptics::DebugMode());
  // The loading view is still in its first pass when the road finishes.
  EXPECT_EQ(OpenViews(), (std::vector<std::string>{"LoadingView", "GameView", "MainView"}));
  EXPECT_EQ(Depths(), (std::vector<int>{10000, 1, 2}));  // the start screen above the board's view

  // The loading view closes at the end of that pass (3 or 4 s); its Destroy
  // starts nothing again.
  e.StepSeconds(4.5f);
  EXPECT_EQ(OpenViews(), (std::vector<std::string>{"GameView", "MainView"}));
  EXPECT_EQ(Logins(), c.logins);
  EXPECT_EQ(Tracked("app_open_suc"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    SdkOutcome, StartupRoadOutcomeTest,
    ::testing::Values(SdkCase{"Success", nullptr, "zemora-app-key", true, nullptr, 1},
                      // Every attempt refused: the SDK goes on without a user and still reports success.
                      SdkCase{"LoginRefused",
                              {{"loginFaults", {"refuse", "refuse", "refuse", "refuse"}}},
                              "zemora-app-key",
                              true,
                              "[QORSDK] login failed",
                              4},
                      SdkCase{"AppKeyTooShort", nullptr, "short", false, "[QORSDK] the app key is missing or too short",
                              0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupRoadTest, ALaterSdkCompletionIsIgnored) {
  StartAndFinish();
  const std::string symbol = CurrencyManager::GetCurrencySymbol();
  // A currency set-up run again would take this symbol.
  QOR::NetConfigMgr::modules()[CurrencyManager::kModuleName] = R"({"countryExchanges":[{"code":"en","symbol":"¤"}]})";
  main->OnSdkInitCompleted(false, nullptr);
  EXPECT_EQ(CurrencyManager::GetCurrencySymbol(), symbol);
  EXPECT_EQ(log.Count("SDK 初始化成功"), 1u);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "SDK init failed"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SDK completion reported again"));
}

TEST_F(StartupRoadTest, PlayClosesOnlyTheStartScreen) {
  StartAndFinish();
  e.StepSeconds(4.5f);
  ASSERT_EQ(OpenViews(), (std::vector<std::string>{"GameView", "MainView"}));
  // The package holds no sound clips yet: let every clip exist.
  engine::AudioManager::SetClipLoader(nullptr);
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

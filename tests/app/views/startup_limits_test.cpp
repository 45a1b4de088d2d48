/*
 * Runs the game's start-up with an engine on real or deliberately damaged packed data. ZEMORA_Main
 * is added to an object and frames are stepped until a condition holds or a time limit passes. One
 * test has the SDK's server keep silent, a parameterised one breaks one piece of data at a time
 * and expects a clean stop, and the last plays the first taps. Each test builds its engine first,
 * then sets the SDK configuration, then calls Start().
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/startup/SystemTypes.h"
#include "app/startup/ZEMORA_LoadingView.h"
#include "app/startup/ZEMORA_Main.h"
#include "app/startup/ZEMORA_MainView.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Camera.h"
#include "engine/vendor/AttributionSdk.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/board/ZEMORA_Piece.h"
#include "game/board/ZEMORA_PieceSpawner.h"
#include "game/board/ZEMORA_Raycast.h"
#include "game/economy/CurrencyManager.h"
#include "sdk/QORConfig.h"
#include "tests/support/PeerServer.h"

namespace zemora {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A copy of the packed game data that a test may damage.
class DataCopy {
 public:
  // mkdtemp puts the unique letters into the string's own buffer, so pattern holds the real path
  // afterwards. The directory then exists already, and the copy places the contents of the data
  // directly inside it.
  DataCopy() {
    std::string pattern = (fs::temp_directory_path() / "zemora-startup-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    fs::copy(ZEMORA_TEST_DATA_DIR, path_, fs::copy_options::recursive);
  }
  // The overload with an error code is used because an exception must not leave a destructor; a
  // failed removal just leaves the directory behind.
  ~DataCopy() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A second copy would hold the same path, and the first one destroyed would delete the directory
  // under the other.
  DataCopy(const DataCopy&) = delete;
  DataCopy& operator=(const DataCopy&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Evaluated as the engine's constructor argument, so the types are registered before the engine
// exists. The resources are looked for inside the given data, which lets a damaged copy replace
// them as well.
engine::EngineOptions OptionsFor(const fs::path& data) {
  RegisterSystemTypes();
  engine::EngineOptions o;
  o.application.streaming_assets_path = data.string();
  o.application.resources_path = (data / "Resources").string();
  return o;
}

// The SDK configuration shipped, with the service address and app key given.
void Configure(const std::string& serverUrl, const std::string& appKey) {
  // Changes a copy and then swaps it in, so whoever still holds the earlier configuration does not
  // see it change.
  auto config = std::make_shared<QOR::QORConfig>(*QOR::QORConfig::Instance());
  config->serverUrl = serverUrl;
  config->appKey = appKey;
  QOR::QORConfig::set_Instance(config);
}

// An app key the SDK refuses at once: the road goes on without any request.
constexpr const char* kRefusedAppKey = "short";

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::AttributionSdk::Script().delayMs = 0; }
  void TearDown() override { engine::Log::SetLevel(engine::LogLevel::Info); }  // the SDK sets the process-wide filter

  // Expects an engine that is already built and configured: the first frame stepped here sets the
  // start-up going.
  void Start(engine::Engine& e) {
    main = engine::GameObject::Create("Main")->AddComponent<ZEMORA_Main>();
    e.StepFrames(1);
  }
  // Steps until the road has finished, at most limit seconds.
  static bool StepUntil(engine::Engine& e, float limit, const std::function<bool()>& done) {
    // Counts frames of a sixtieth of a second, not wall time. The condition is tested before the
    // first step, so nothing is stepped if it already holds, and once more at the end, so success
    // on the last frame still counts.
    for (float t = 0; t < limit && !done(); t += 1.0f / 60.0f) e.StepFrames(1);
    return done();
  }

  // Created before the engine in the test body and destroyed after it, so it also catches what is
  // logged while the engine is built and torn down.
  engine::LogCapture log;
  // Belongs to the test's local engine, so it is of use only inside the test body.
  ZEMORA_Main* main = nullptr;
};

TEST_F(StartupTest, TheRoadGoesOnWhenTheSdkDoesNotAnswerInTime) {
  // Ten minutes, far beyond every limit in this test, so the server gives no answer while it runs.
  PeerServer server({"--delay-ms", "600000"});
  ASSERT_TRUE(server.started());
  engine::Engine e(OptionsFor(ZEMORA_TEST_DATA_DIR));
  Configure(server.url(), "zemora-app-key");
  Start(e);
  ASSERT_TRUE(StepUntil(e, 5, [&] { return log.Contains("[QORSDK] starting"); })) << "the SDK was never started";
  // The wait is measured from the SDK's start, not from the first frame, because the steps before
  // it take time of their own.
  const double sdkStarted = engine::Time::realtimeSinceStartup();

  // Stops just short of the limit and then allows half a second: with a wait of 10 s the flag must
  // be false at 9.8 s and true by 10.3 s. The check on the clock narrows that to a tenth of a
  // second.
  e.StepSeconds(static_cast<float>(ZEMORA_Main::kSdkWaitSeconds) - 0.2f);
  EXPECT_FALSE(main->IsSdkInitialized()) << "the road gave up early";
  ASSERT_TRUE(StepUntil(e, 0.5f, [&] { return main->IsSdkInitialized(); }));
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - sdkStarted, ZEMORA_Main::kSdkWaitSeconds, 0.1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SDK start-up did not end within 10 s"));
  ASSERT_TRUE(StepUntil(e, 5, [] { return ZEMORA_LoadingView::LoadingCompeleted(); }));
  EXPECT_TRUE(main->IsReadyToFinish());
  EXPECT_NE(ZEMORA_GameScene::Instance(), nullptr);
  EXPECT_FALSE(e.QuitRequested());

  // The SDK's own completion, when it comes, changes nothing.
  const std::string symbol = CurrencyManager::GetCurrencySymbol();
  // Reported by hand, as the server stays silent. The first late completion is only noted: no
  // success line, and the currency symbol stays as it was.
  main->OnSdkInitCompleted(true, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "SDK start-up ended after the road went on without it"));
  EXPECT_FALSE(log.Contains("SDK 初始化成功"));
  EXPECT_EQ(CurrencyManager::GetCurrencySymbol(), symbol);
  // A second report is told apart from a merely late one and logs a warning instead.
  main->OnSdkInitCompleted(true, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SDK completion reported again"));
}

// One way to damage the data. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct Breakage {
  const char* name;
  std::function<void(const fs::path& data)> apply;
  const char* reason;  // what the road names as the cause
};

// GoogleTest finds this through the namespace of Breakage and prints the name; otherwise it would
// show the raw bytes of the struct.
void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

// Takes out only the entry; the asset itself stays in the package. An address that is not listed
// changes nothing, so the test using it would then fail for want of an error.
void DropFromManifest(const fs::path& data, const std::string& address) {
  const fs::path manifest = data / "DefaultPackage" / "manifest.json";
  json doc = json::parse(std::ifstream(manifest));
  auto& assets = doc.at("assets");
  for (auto it = assets.begin(); it != assets.end(); ++it) {
    // Leaves the loop right after erasing, because the erase invalidates the iterator that the
    // loop would advance.
    if (it->at("address") == address) {
      assets.erase(it);
      break;
    }
  }
  std::ofstream(manifest, std::ios::trunc) << doc.dump(2);
}

class CannotGoOnTest : public StartupTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(CannotGoOnTest, LogsOneClearErrorAndQuitsWithStatusOne) {
  // Declared before the engine so that the directory is removed only after the engine has gone.
  // The damage is done before the engine is built, so it never sees the intact data.
  DataCopy data;
  GetParam().apply(data.path());
  engine::Engine e(OptionsFor(data.path()));
  // With a refused key there is no waiting for the SDK, so the failure shows well within the five
  // seconds below.
  Configure("http://127.0.0.1:9", kRefusedAppKey);
  Start(e);
  // The result is not used here, as the next check reports a missing quit.
  StepUntil(e, 5, [&] { return e.QuitRequested(); });

  EXPECT_TRUE(e.QuitRequested());
  EXPECT_EQ(e.ExitCode(), ZEMORA_Main::kCannotGoOnExitCode);
  // Exactly one, so that a single cause does not set off further errors from the steps that depend
  // on it.
  EXPECT_EQ(log.Count("start-up cannot go on"), 1u) << ::testing::PrintToString(log.Texts());
  EXPECT_FALSE(log.Contains("Instance is missing")) << "a view was asked of a root that is not there";
  // The reason has to follow the fixed prefix directly, so it must be the beginning of the cause,
  // but need not be all of it, as with "the UI root".
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("start-up cannot go on: ") + GetParam().reason));
  EXPECT_FALSE(ZEMORA_LoadingView::LoadingCompeleted());
  // The game does not go on, so nothing stored is said to start afresh.
  for (const char* claim : {"start empty", "a fresh board starts"}) EXPECT_FALSE(log.Contains(claim)) << claim;
}

// The cases follow the start-up from the package through the UI roots and their layers to the game
// scene. Each breaks one thing only, so the error must name that step and not a later one.
INSTANTIATE_TEST_SUITE_P(
    Breakages, CannotGoOnTest,
    ::testing::Values(Breakage{"NoPackage", [](const fs::path& data) { fs::remove_all(data / "DefaultPackage"); },
                               "the asset package DefaultPackage failed to initialise"},
                      Breakage{"UiRootsUnreadable",
                               [](const fs::path& data) {
                                 // The package still has its manifest, so the failure has to show
                                 // up when the templates are read, later than in the case without
                                 // a package.
                                 std::ofstream(data / "DefaultPackage" / "templates.bundle", std::ios::trunc)
                                     << "not a bundle";
                               },
                               "the UI root"},
                      Breakage{"NoGameLayer", [](const fs::path& data) { DropFromManifest(data, "GameUIRoot"); },
                               "no UI root holds the game layer (ZEMORA_GameUIRoot)"},
                      Breakage{"NoRewardLayer", [](const fs::path& data) { DropFromManifest(data, "RewardUIRoot"); },
                               "no UI root holds the reward layer (ZEMORA_RewardUIRoot)"},
                      Breakage{"NoToastLayer", [](const fs::path& data) { DropFromManifest(data, "ToastUIRoot"); },
                               "no UI root holds the toast layer (ZEMORA_ToastUIRoot)"},
                      Breakage{"NoGameScene", [](const fs::path& data) { DropFromManifest(data, "GameScene"); },
                               "the game scene failed to load"},
                      Breakage{"NoSettingsKey",
                               [](const fs::path& data) {
                                 // This is valid JSON that lacks the entry, so the scene must fail
                                 // because the key is absent and not because the file cannot be
                                 // parsed.
                                 std::ofstream(data / "Resources" / "AppSecrets.json", std::ios::trunc) << "{}";
                               },
                               "the game scene failed to initialise: PrefsCipher: the resource AppSecrets has no "
                               "prefsKeyText"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a press at a ball's centre lands on the screen.
engine::Vector2 ScreenPointOf(const ZEMORA_Piece& piece) {
  // Drops the depth. The result holds only for the current frame, as a ball may still roll, so it
  // is worked out again before a later tap.
  engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(piece.transform()->position());
  return {s.x, s.y};
}

TEST_F(StartupTest, TheStartScreenTakesTheTapsUntilItCloses) {
  engine::Engine e(OptionsFor(ZEMORA_TEST_DATA_DIR));
  Configure("http://127.0.0.1:9", kRefusedAppKey);
  Start(e);
  ASSERT_TRUE(StepUntil(e, 5, [] { return ZEMORA_LoadingView::LoadingCompeleted(); }));
  e.StepSeconds(6);  // the loading view closes and the first balls come to rest
  ASSERT_NE(engine::FindObjectOfType<ZEMORA_MainView>(), nullptr);
  std::vector<engine::Vector3> taps;
  ZEMORA_Raycast::RayCastEvent().Add([&](engine::Vector3 p) { taps.push_back(p); });

  // A ball away from the Play button.
  const ZEMORA_Piece* target = nullptr;
  // Takes the first ball whose centre is in the strip from x = 0 to 240. Play is tapped at x =
  // 540, so a tap on this ball cannot hit the button.
  ZEMORA_GameScene::Instance()->pieceSpawner->allPiece().ForEach([&](ZEMORA_Piece* p) {
    engine::Vector2 s = ScreenPointOf(*p);
    if (!target && s.x > 0 && s.x < 240 && s.y > 0 && s.y < 1920) target = p;
  });
  ASSERT_NE(target, nullptr) << "no ball at the left edge of the screen";
  const engine::Vector2 ball = ScreenPointOf(*target);

  engine::InputInjector::Tap(ball);
  e.StepFrames(3);
  EXPECT_TRUE(taps.empty()) << "a tap on the start screen reached the board";
  ASSERT_NE(engine::FindObjectOfType<ZEMORA_MainView>(), nullptr) << "the tap closed the start screen";

  // Closing the start screen is the only thing that changes between the two taps on the ball.
  engine::InputInjector::Tap({540, 400});  // Play
  e.StepFrames(3);
  ASSERT_EQ(engine::FindObjectOfType<ZEMORA_MainView>(), nullptr);
  engine::InputInjector::Tap(ScreenPointOf(*target));
  e.StepFrames(3);
  // Exactly one: the tap on Play must not reach the board either, and the earlier tap must not be
  // delivered late.
  EXPECT_EQ(taps.size(), 1u);
}

}  // namespace
}  // namespace zemora

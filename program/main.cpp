#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/SystemTypes.h"
#include "app/ZEMORA_Main.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/native/DevicePlugin.h"
#include "engine/native/IOSDevicePlugin.h"
#include "engine/native/NetMarvelClasses.h"
#include "engine/net/Network.h"
#include "engine/render/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/vendor/BigoSdk.h"
#include "engine/vendor/MXWebSdk.h"
#include "engine/vendor/MaxSdk.h"
#include "program/AppOptions.h"
#include "program/Autoplay.h"
#include "program/AutoplayCashOut.h"
#include "program/RunFolders.h"
#include "sdk/QORConfig.h"
#include "sdk/demo/Demo.h"

namespace {

// How much faster than real time a headless run may go.
constexpr double kHeadlessSpeedUp = 8.0;

std::string DefaultAssetsDir(const char* argv0) {
  std::error_code ec;
  auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0);
  return (exe.parent_path() / "data").string();
}

// What a press at the point reaches first: the topmost UI element, else
// whatever lies beneath the UI.
std::string UnderThePointer(engine::Vector2 screen) {
  auto hits = engine::EventSystem::current().RaycastAll(screen);
  return hits.empty() ? " on no UI" : " on " + hits.front().gameObject->name();
}

// Presses the pointer at each --tap point once game time reaches its moment,
// through the same injector a window would use.
class TapScript : public engine::EngineService {
 public:
  void SetTaps(std::vector<zemora::ScheduledTap> taps) { pending_ = std::move(taps); }

  void OnPhase(engine::FramePhase phase) override {
    if (phase != engine::FramePhase::Deliver) return;
    const float now = engine::Engine::Current().time().time;
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->at_seconds > now) {
        ++it;
        continue;
      }
      char text[96];
      std::snprintf(text, sizeof text, "tap at %g,%g (t=%.2f)", it->screen.x, it->screen.y, now);
      engine::Log::Info(text + UnderThePointer(it->screen));
      engine::InputInjector::Tap(it->screen);
      it = pending_.erase(it);
    }
  }

 private:
  std::vector<zemora::ScheduledTap> pending_;
};

// On an iPhone the advertising id arrives only once the player answers the
// system's tracking prompt; this plays the player allowing it as soon as the
// SDK's device object is there to hear the answer.
class TrackingPromptAnswer : public engine::EngineService {
 public:
  void OnPhase(engine::FramePhase phase) override {
    if (answered_ || phase != engine::FramePhase::Deliver) return;
    if (!engine::GameObject::Find(engine::device_plugin::kDeviceObject)) return;
    answered_ = true;
    engine::Log::Info("tracking prompt answered: allowed");
    engine::IOSDevicePlugin::AnswerTrackingAuthorization();
  }

 private:
  bool answered_ = false;
};

// The SDK talks to url instead of the address in its configuration resource;
// the resource is changed before it is held, so that what the SDK says of its
// address is said of this one.
void UseServerUrl(const std::string& url) {
  auto config = QOR::QORConfig::FromResource();
  if (!config) config = std::make_shared<QOR::QORConfig>();
  config->serverUrl = url;
  engine::Log::Info("service address " + url);
  QOR::QORConfig::set_Instance(config);
}

// The ad networks of a phone, simulated: a load answers after a moment, and
// a shown ad plays for a few seconds, pays when rewarded, and closes.
void SimulateAdNetworks(zemora::AdFill fill) {
  auto& sim = engine::MaxSimulator::settings();
  sim.mode = fill == zemora::AdFill::Empty  ? engine::MaxSimulator::Mode::Empty
             : fill == zemora::AdFill::Fail ? engine::MaxSimulator::Mode::Fail
                                            : engine::MaxSimulator::Mode::Fill;
  sim.loadDelayMs = 1500;
  sim.playSeconds = 5;
  auto& bigo = engine::BigoSimulator::settings();
  bigo.mode = fill == zemora::AdFill::Empty  ? engine::BigoSimulator::Mode::Empty
              : fill == zemora::AdFill::Fail ? engine::BigoSimulator::Mode::Fail
                                             : engine::BigoSimulator::Mode::Fill;
  bigo.loadDelayMs = 1200;
  bigo.playSeconds = 5;
  auto& netMarvel = engine::NetMarvelSimulator::settings();
  netMarvel.mode = fill == zemora::AdFill::Empty  ? engine::NetMarvelSimulator::Mode::Empty
                   : fill == zemora::AdFill::Fail ? engine::NetMarvelSimulator::Mode::Fail
                                                  : engine::NetMarvelSimulator::Mode::Fill;
  netMarvel.loadDelayMs = 1800;
  netMarvel.playSeconds = 5;
  const char* names[] = {"fill", "empty", "fail"};
  engine::Log::Info(std::string("simulated ad networks: ") + names[static_cast<int>(fill)]);
}

// The H5 web SDK of a phone, simulated: a page loads from its address, stays
// for its reward time, and closes rewarded, doubled when the player accepts.
void SimulateWebSdk() {
  engine::MXWebSdkSimulator::Register();
  engine::MXWebSdkSimulator::Script().doubled = true;
  engine::Log::Info("simulated H5 web SDK: pages pay after their reward time, doubled");
}

void OpenStartScene(engine::Engine& engine) {
  engine.LoadScene("StartScene");
  engine::GameObject::Create("Main")->AddComponent<zemora::ZEMORA_Main>();
}

int BadOptions(const std::string& what) {
  std::fprintf(stderr, "zemora: %s\n%s", what.c_str(), zemora::AppUsage());
  return 2;
}

std::string DataFolderNote(const zemora::AppOptions& options, engine::Engine& engine) {
  const std::string& path = engine.application().persistent_data_path;
  return options.data_dir.empty() ? "data in the temporary folder " + path + " (removed at the end)"
                                  : "data in " + path;
}

// A run goes on past a bundle that cannot be read, as a phone would, but ends
// with status 1 so that whoever started it notices.
int ExitStatus(engine::Engine& engine, std::string& note) {
  int status = engine.ExitCode();
  const auto* package = engine::AssetSystem::Initialized() ? engine::AssetSystem::TryGetDefaultPackage() : nullptr;
  if (!package || package->UnreadableBundles().empty()) return status;
  note = " (bundles that could not be read:";
  for (const auto& name : package->UnreadableBundles()) note += " " + name;
  note += ")";
  return status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = zemora::ParseAppOptions(args, error);
  if (!options) return BadOptions(error);
  if (options->help) {
    std::fputs(zemora::AppUsage(), stdout);
    return 0;
  }
  if (auto problem = zemora::CheckRunFolders(*options); !problem.empty()) return BadOptions(problem);
  if (options->window && !std::getenv("DISPLAY")) {
    std::fprintf(stderr, "zemora: --window needs a display (DISPLAY is not set)\n");
    return 2;
  }
  if (!options->headless && !std::getenv("DISPLAY")) options->headless = true;

  std::string assets = options->assets_dir.empty() ? DefaultAssetsDir(argv[0]) : options->assets_dir;
  engine::EngineOptions eo;
  eo.manual_clock = options->headless;
  eo.seed = options->seed ? *options->seed : static_cast<std::uint32_t>(std::random_device{}());
  eo.application.platform = options->platform;
  eo.application.persistent_data_path = options->data_dir;
  eo.application.streaming_assets_path = assets;
  eo.application.resources_path = (std::filesystem::path(assets) / "Resources").string();

  zemora::RegisterSystemTypes();
  engine::Engine engine(eo);
  engine::Log::Info("zemora starting on " + std::string(engine::Application::PlatformName(options->platform)) + ", " +
                    DataFolderNote(*options, engine) + ", seed " + std::to_string(eo.seed));
  if (!options->server_url.empty()) UseServerUrl(options->server_url);
  if (options->network) {
    engine::Network::set_internetReachability(*options->network
                                                  ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                  : engine::NetworkReachability::NotReachable);
  }
  engine.Service<TapScript>().SetTaps(options->taps);
  SimulateAdNetworks(options->ads);
  SimulateWebSdk();
  engine::Screen::SetResolution(zemora::kScreenWidth, zemora::kScreenHeight);
  for (const auto& shot : options->screenshots)
    engine::Display::Current().ScheduleScreenshot(shot.at_seconds, shot.path);
  if (options->window && !engine::Display::Current().OpenWindow()) return 1;
  if (options->platform == engine::RuntimePlatform::IPhonePlayer) engine.Service<TrackingPromptAnswer>();
  if (options->scene == "demo") {
    QOR::Demo::BuildScene();
  } else {
    OpenStartScene(engine);
  }
  if (options->autoplay_seconds) {
    zemora::Autoplay::Start(engine, *options->autoplay_seconds);
    zemora::AutoplayCashOut::Start(engine, options->payout_account);
  }

  if (options->headless) {
    const float dt = 1.0f / 60.0f;
    std::int64_t frames = options->frames
                              ? *options->frames
                              : static_cast<std::int64_t>((options->seconds ? *options->seconds : 10.0) * 60.0 + 0.5);
    // Game time may run ahead of real time, but only so far. The vendor
    // stand-ins run on the game's clock and each frame waits for the web
    // answers due in it, so the seed alone decides the run; but the peer
    // service keeps real time (its clock, what it holds for a while), and a
    // run far ahead of it would meet a service that lags behind the phone.
    const auto min_frame = std::chrono::duration<double>(dt / kHeadlessSpeedUp);
    for (std::int64_t i = 0; i < frames && !engine.QuitRequested(); ++i) {
      auto start = std::chrono::steady_clock::now();
      engine.RunFrame(dt);
      std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(min_frame));
    }
  } else {
    engine.RunRealTime(options->seconds.value_or(0), options->frames.value_or(0));
  }
  engine.Quit();
  std::string note;
  const int status = ExitStatus(engine, note);
  engine::Log::Info("zemora stopped after " + std::to_string(engine.time().frame_count) + " frames, exit status " +
                    std::to_string(status) + note);
  return status;
}

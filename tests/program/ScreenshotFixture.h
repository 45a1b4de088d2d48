#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/startup/SystemTypes.h"
#include "app/startup/ZEMORA_LoadingView.h"
#include "app/startup/ZEMORA_Main.h"
#include "app/startup/ZEMORA_MainView.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/Texture2D.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Display.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "sdk/QORConfig.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerServer.h"

namespace zemora::screens {

namespace fs = std::filesystem;
constexpr int kWidth = 1080;
constexpr int kHeight = 2400;

// The game on its packed assets, the SDK talking to a peer server, pictures
// written through the screenshot path into the build tree for a person to see.
class ScreenshotTest : public ::testing::Test {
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
    auto config = std::make_shared<QOR::QORConfig>(*QOR::QORConfig::Instance());
    config->serverUrl = server.url();
    QOR::QORConfig::set_Instance(config);
    engine::Screen::SetResolution(kWidth, kHeight);
    fs::create_directories(dir);
    engine::GameObject::Create("Main")->AddComponent<ZEMORA_Main>();
  }
  void TearDown() override { engine::Log::SetLevel(engine::LogLevel::Info); }

  // Steps frames back to back until the condition holds, within `seconds`
  // of game time: nothing waits between frames, so the SDK's answers land
  // only when the web layer's own wait in a frame brings them.
  bool PumpUntil(const std::function<bool()>& done, float seconds = 60) {
    const int frames = static_cast<int>(seconds * 60);
    return engine::testing::PumpUntil(e, done, {.max_frames = frames, .await_outside_work = false});
  }
  void StepSeconds(float s) { e.StepSeconds(s); }

  // The road has run and the start screen is up, nothing over it. The road
  // waits for the SDK on game time; an answer slower than the web layer's
  // wait in a frame comes too late for it, unless told to await the SDK:
  // then frames also wait between them for such answers.
  void ReachTheStartScreen(bool awaitTheSdk = false) {
    auto finished = [] { return ZEMORA_LoadingView::LoadingCompeleted(); };
    ASSERT_TRUE(awaitTheSdk ? engine::testing::PumpUntil(e, finished, 6000) : PumpUntil(finished))
        << "the road did not finish";
    // The loading view lies over everything until its last fill pass ends.
    ASSERT_TRUE(PumpUntil([] {
      auto* view = engine::FindObjectOfType<ZEMORA_MainView>();
      return view && view->playButton && !engine::FindObjectOfType<ZEMORA_LoadingView>();
    }));
  }
  // The start screen has closed through its Play button.
  void PressPlay() {
    auto* play = engine::FindObjectOfType<ZEMORA_MainView>()->playButton;
    engine::InputInjector::Tap(ScreenCentre(play->gameObject()->transformAs<engine::RectTransform>()));
    ASSERT_TRUE(PumpUntil([] { return engine::FindObjectOfType<ZEMORA_MainView>() == nullptr; }, 10));
  }

  // The frame that ends now, through the --screenshot path, read back.
  std::shared_ptr<engine::Texture2D> Shoot(const std::string& name) {
    const std::string path = (dir / name).string();
    engine::Display::Current().ScheduleScreenshot(e.time().time, path);
    e.RunFrame(1.0f / 60.0f);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto picture = std::make_shared<engine::Texture2D>(0, 0);
    EXPECT_TRUE(picture->LoadImage(bytes)) << path;
    return picture;
  }

  // A picture a person sees something in: many colours, not one flat field.
  static void ExpectNotBlank(const engine::Texture2D& p, const char* what) {
    ASSERT_EQ(p.width(), kWidth) << what;
    ASSERT_EQ(p.height(), kHeight) << what;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < p.GetPixels32().size(); i += 97) {
      const auto& c = p.GetPixels32()[i];
      colours.insert((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
    }
    EXPECT_GT(colours.size(), 40u) << what;
  }

 public:
  static engine::Color32 At(const engine::Texture2D& p, engine::Vector2 screen) {
    return p.GetPixels32()[static_cast<std::size_t>(screen.y) * p.width() + static_cast<std::size_t>(screen.x)];
  }
  // The camera a UI element is seen through; null for an overlay canvas.
  static const engine::Camera* CameraOf(const engine::RectTransform* rt) {
    auto* canvas = rt->gameObject()->GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->rootCanvas()->EventCamera() : nullptr;
  }
  static engine::Vector2 ToScreen(const engine::RectTransform* rt, engine::Vector3 world) {
    return engine::RectTransformUtility::WorldToScreenPoint(CameraOf(rt), world);
  }
  // Where a UI element lies on the screen.
  static engine::Rect ScreenRect(const engine::RectTransform* rt) {
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const engine::Vector2 low = ToScreen(rt, corners[0]), high = ToScreen(rt, corners[2]);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }
  static engine::Vector2 ScreenCentre(const engine::RectTransform* rt) { return ScreenRect(rt).center(); }
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }

 protected:
  PeerServer server;
  engine::Engine e{Options()};
  fs::path dir = fs::path(std::getenv("ZEMORA_BUILD_DIR") ? std::getenv("ZEMORA_BUILD_DIR") : ".") / "screenshots";
};

}  // namespace zemora::screens

/*
 * Times the off-screen drawing of a full board: 120 ball sprites, the game view and a bar of UI on
 * top, with or without a guide mask over one button. RenderBoardFrames sets it all up in order,
 * from system types, engine and screen size through the asset package to the scene, the interface
 * and the renderer, and times just the repeated DrawFrame calls. Sprites and prefabs are loaded by
 * address from the packed assets, so without an initialized package the benchmark is skipped with
 * an error.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/guides/GuideController.h"
#include "app/guides/GuideTipsBuilder.h"
#include "app/startup/BundleDecryption.h"
#include "app/startup/SystemTypes.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace {

// The packed game assets of this build tree.
engine::AssetPackage* InstallPackage(engine::Engine& e) {
  engine::AssetSystem::Initialize();
  auto* package = engine::AssetSystem::CreatePackage("DefaultPackage");
  engine::AssetSystem::SetDefaultPackage(package);
  engine::OfflinePlayModeParameters parameters;
  parameters.DecryptionServices = std::make_shared<zemora::BundleDecryption>();
  // The two literals are joined at compile time, so the macro must expand to a string literal.
  parameters.RootDirectory = ZEMORA_BENCH_DATA_DIR "/DefaultPackage";
  package->InitializeAsync(parameters);
  // Gives initialization at most ten frames to finish. The package is returned either way, so the
  // caller has to test IsInitialized.
  for (int i = 0; i < 10 && !package->IsInitialized(); ++i) e.RunFrame(1.0f / 60.0f);
  return package;
}

// Gives null when the load yields no handle, and otherwise whatever InstantiateSync returns.
engine::GameObject* Instantiate(engine::AssetPackage& package, const std::string& address) {
  auto handle = package.LoadAssetSync(address);
  return handle ? handle->InstantiateSync() : nullptr;
}

// The game view's kind of overlay: a bar across the top with the balance
// and three buttons bearing icons. Gives the withdraw button.
engine::RectTransform* AddGameHud(engine::AssetPackage& package) {
  engine::GameObject* hud =
      engine::Engine::Current().CreateGameObject("GameHud", std::make_unique<engine::RectTransform>());
  hud->AddComponent<engine::Canvas>()->set_sortingOrder(1);
  // Adds one image under the bar's canvas and returns its rect. Both anchors are the same point,
  // the top centre of the parent, so positions are offsets from there and a y of -110 lies below
  // the top edge.
  auto add = [&](const std::string& name, engine::Vector2 size, engine::Vector2 at, const char* sprite) {
    engine::GameObject* go =
        engine::Engine::Current().CreateGameObject(name, std::make_unique<engine::RectTransform>());
    auto* rt = go->transformAs<engine::RectTransform>();
    rt->SetParent(hud->transform(), false);
    rt->set_anchorMin({0.5f, 1});
    rt->set_anchorMax({0.5f, 1});
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(at);
    auto* image = go->AddComponent<engine::Image>();
    // If the sprite does not load, the image goes without one, but the element is still made and
    // its rect returned.
    if (auto h = package.LoadAssetSync(sprite); h && h->status() == engine::AsyncOperation::Status::Succeeded) {
      image->set_sprite(h->GetAssetObject<engine::Sprite>());
    }
    image->set_type(engine::Image::Type::Sliced);
    return rt;
  };
  // With centred pivots the bar spans x from -520 to 520, and the withdraw, refresh and settings
  // buttons take 40 to 260, 275 to 385 and 405 to 515, so they stand side by side without overlap.
  add("Bar", {1040, 140}, {0, -110}, "Panel_Dark");
  auto* balance = engine::Engine::Current().CreateGameObject("Balance", std::make_unique<engine::RectTransform>());
  auto* brt = balance->transformAs<engine::RectTransform>();
  brt->SetParent(hud->transform(), false);
  brt->set_anchorMin({0.5f, 1});
  brt->set_anchorMax({0.5f, 1});
  brt->set_sizeDelta({500, 100});
  brt->set_anchoredPosition({-150, -110});
  auto* text = balance->AddComponent<engine::Text>();
  text->set_text("<sprite=0> 12.34");
  text->set_fontSize(56);
  text->set_alignment(engine::TextAnchor::MiddleLeft);
  add("Settings", {110, 110}, {460, -110}, "Icon_Settings");
  add("Refresh", {110, 110}, {330, -110}, "Icon_Refresh");
  return add("Withdraw", {220, 110}, {150, -110}, "Button_Green");
}

// The withdraw guide's tip over a target (a mask and a finger), its hole
// already shrunk onto the target: the shade covers the screen but the target.
void AddGuide(engine::AssetPackage& package, engine::RectTransform* target) {
  engine::GameObject* tip = Instantiate(package, "Guide");
  auto* canvas = target->gameObject()->GetComponentInParent<engine::Canvas>();
  // The tip is placed in the target's own canvas, so both the prefab and a canvas above the target
  // are needed to go on.
  if (!tip || !canvas) return;
  tip->transform()->SetParent(canvas->transform(), false);
  QOR::GuideTipData data;
  data.canvas = canvas;
  data.showMask = true;
  data.showFinger = true;
  QOR::GuideTipsBuilder::Build(tip, target, data);
  if (auto* mask = tip->GetComponentInChildren<QOR::GuideController>()) {
    mask->Guide(canvas, target, QOR::GuideMaskShape::Rect);
  }
}

// One off-screen frame of the board with 120 balls and the game view, with
// or without a guide tip's mask over it.
void RenderBoardFrames(benchmark::State& state, bool guide) {
  engine::Log::SetLevel(engine::LogLevel::Warning);
  zemora::RegisterSystemTypes();
  engine::Engine e;
  // The same size as the off-screen renderer below; change the two together, or the layout no
  // longer matches the image.
  engine::Screen::SetResolution(1080, 2400);
  engine::AssetPackage* package = InstallPackage(e);
  if (!package || !package->IsInitialized()) {
    state.SkipWithError("no packed assets; build zemora_assets first");
    return;
  }
  engine::GameObject* scene = Instantiate(*package, "GameScene");
  for (int i = 0; i < 120; ++i) {
    const int level = static_cast<int>(engine::Random::Range(0, 7));
    auto* r = engine::GameObject::Create("Ball")->AddComponent<engine::SpriteRenderer>();
    // Ball addresses count from 1 while levels count from 0: level 0 loads "Ball_1".
    auto h = package->LoadAssetSync("Ball_" + std::to_string(level + 1));
    r->set_sprite(h->GetAssetObject<engine::Sprite>());
    // A grid of 11 columns filled from the bottom row up. Ball 25 is column 3 of row 2: x = -1.08,
    // y = -3.6.
    r->transform()->set_position({-2.7f + 0.54f * (i % 11), -4.6f + 0.5f * (i / 11), 0});
    r->transform()->set_localEulerAngles({0, 0, engine::Random::Range(0.0f, 360.0f)});
  }
  if (auto* view = Instantiate(*package, "GameView")) view->transform()->SetParent(nullptr);
  engine::RectTransform* withdraw = AddGameHud(*package);
  if (guide) AddGuide(*package, withdraw);
  // Declared after the engine, so it is destroyed before it.
  auto renderer = engine::Renderer::CreateOffscreen(1080, 2400);
  renderer->DrawFrame();  // the first frame uploads the textures and lays out the texts
  for (auto _ : state) renderer->DrawFrame();
  (void)scene;
  engine::Log::SetLevel(engine::LogLevel::Info);
}

void BM_RenderBoardFrame(benchmark::State& state) { RenderBoardFrames(state, false); }
BENCHMARK(BM_RenderBoardFrame)->Unit(benchmark::kMillisecond);

void BM_RenderBoardFrameWithGuide(benchmark::State& state) { RenderBoardFrames(state, true); }
BENCHMARK(BM_RenderBoardFrameWithGuide)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

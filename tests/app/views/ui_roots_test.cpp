/*
 * Instantiates the UI root and overlay templates from the source tree and checks that one shared
 * camera shows them in the same world units as the board. The board's camera size is read from the
 * game scene's JSON, then each canvas is compared with it: same size, world origin at mid-screen,
 * corners on the screen's corners. The fixture's fixed resolution of 1080 by 2400 supplies the
 * expected pixel numbers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/startup/SystemTypes.h"
#include "app/views/UICamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "tests/game/GameTestSupport.h"

namespace zemora {
namespace {

using json = nlohmann::json;

// A missing or malformed asset makes json::parse throw, so the test fails there rather than on an
// empty template.
json Asset(const std::string& relative) {
  std::ifstream in(game_test::SourceDir() / "assets" / relative);
  return json::parse(in);
}

engine::Canvas* Instantiate(const std::string& relative) {
  engine::GameObject* go = engine::Instantiate(*engine::Template::FromJson(relative, Asset(relative)));
  return go ? go->GetComponent<engine::Canvas>() : nullptr;
}

// The shipped UI roots and the first-game overlay, which stand on their own
// at the top of the scene, as the start-up road and the game scene make them.
class UiRootsTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterSystemTypes();
    engine::Screen::SetResolution(1080, 2400);
  }
};

TEST_F(UiRootsTest, EveryRootSeesTheMiddleOfTheScreenAsTheWorldOriginInTheBoardsUnits) {
  const char* canvases[] = {"uiroots/GameUIRoot.json", "uiroots/RewardUIRoot.json", "uiroots/ToastUIRoot.json",
                            "templates/GuideMask.json"};
  // The board's camera, from the game scene's template.
  json scene = Asset("templates/GameScene.json");
  // Stays 0 when no child is tagged MainCamera or its first component has no orthographicSize,
  // which the assertion below turns into a failure.
  float boardSize = 0;
  for (const auto& child : scene["children"]) {
    if (child.value("tag", "") == "MainCamera") boardSize = child["components"][0].value("orthographicSize", 0.0f);
  }
  ASSERT_GT(boardSize, 0);
  for (const char* path : canvases) {
    SCOPED_TRACE(path);
    engine::Canvas* canvas = Instantiate(path);
    ASSERT_NE(canvas, nullptr);
    const engine::Camera* camera = canvas->EventCamera();
    ASSERT_NE(camera, nullptr) << "drawn as a screen overlay, whose world is pixels";
    EXPECT_EQ(camera, QOR::UICamera::Get()) << "one camera for all";
    EXPECT_FLOAT_EQ(camera->orthographicSize(), boardSize);
    const engine::Vector3 middle = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(middle.x, 540);
    EXPECT_FLOAT_EQ(middle.y, 1200);
    // Laid out over the screen as before: its corners are the screen's.
    engine::Vector3 corners[4];
    // Corners 0 and 2 are the bottom left and the top right, so these two are enough to check both
    // axes.
    canvas->gameObject()->transformAs<engine::RectTransform>()->GetWorldCorners(corners);
    const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    EXPECT_NEAR(low.x, 0, 0.01f);
    EXPECT_NEAR(low.y, 0, 0.01f);
    EXPECT_NEAR(high.x, 1080, 0.01f);
    EXPECT_NEAR(high.y, 2400, 0.01f);
  }
  // The game scene was only parsed, never instantiated, so a main camera here could only come from
  // the UI.
  EXPECT_EQ(engine::Camera::main(), nullptr) << "the board keeps the main camera";
}

}  // namespace
}  // namespace zemora

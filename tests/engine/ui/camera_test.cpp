/*
 * Checks the conversions between world, screen and rect-local points, the lookup of the main
 * camera and the defaults of Screen. The expected numbers rest on the default 1080x1920 screen, so
 * a change to that size breaks them.
 */
#include "engine/ui/Camera.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"

namespace engine::testing {
namespace {

using CameraTest = UiTest;

TEST_F(CameraTest, OrthographicCameraMapsWorldAndScreen) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->set_tag("MainCamera");
  auto* camera = eye->AddComponent<Camera>();
  // The size is half the visible height: 1920 / (2 * 9.6) = 100.
  camera->set_orthographicSize(9.6f);  // 1920 pixels high: 100 pixels a unit
  eye->transform()->set_position({1, 2, -10});

  struct Case {
    Vector3 world;
    Vector3 screen;
  };
  // Screen x is (world x - 1) * 100 + 540, so -4.4 gives 0. Screen z is the distance from the
  // camera at z = -10, so 5 gives 15.
  const Case cases[] = {
      {{1, 2, 0}, {540, 960, 10}},
      {{-4.4f, -7.6f, 0}, {0, 0, 10}},
      {{6.4f, 11.6f, 5}, {1080, 1920, 15}},
  };
  for (const auto& c : cases) {
    const Vector3 s = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    const Vector3 w = camera->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    EXPECT_NEAR(w.z, c.world.z, 1e-4f);
  }
  EXPECT_EQ(Camera::main(), camera);
  // The main camera is found by its tag, so without the tag there is none, although the camera
  // still exists.
  eye->set_tag("Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenPointToLocalPointInAnOverlayRect) {
  Canvas* canvas = MakeCanvas("Canvas");
  // Anchored and pivoted at the bottom left, the panel covers x 100 to 300 and y 50 to 150. The
  // point (150, 80) is therefore (50, 30) from its pivot.
  RectTransform* panel = MakeRect("Panel", canvas->transform(), {{0, 0}, {0, 0}, {200, 100}, {100, 50}, {0, 0}});
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {150, 80}, nullptr, local));
  EXPECT_EQ(local, (Vector2{50, 30}));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {299, 149}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {301, 80}));
}

TEST_F(CameraTest, ScreenDefaultsToAPortraitPhoneAndIsSettable) {
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  int changes = 0;
  Screen::changed().Add([&] { ++changes; });
  Screen::set_safeArea({0, 80, 1080, 1760});
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1080, 1760}));
  // The counter already stands at 1 from the safe area, and setting the same size must not raise
  // it.
  Screen::SetResolution(1080, 1920);
  EXPECT_EQ(changes, 1) << "an unchanged resolution is no change";
}

}  // namespace
}  // namespace engine::testing

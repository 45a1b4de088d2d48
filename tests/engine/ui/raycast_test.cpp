#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine::testing {
namespace {

constexpr Vector2 kCentre{540, 960};

class RejectEverything : public Component, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2, const Camera*) const override { return false; }
};

std::vector<std::string> HitNames(Vector2 point) {
  std::vector<std::string> names;
  for (auto& r : EventSystem::current().RaycastAll(point)) names.push_back(r.gameObject->name());
  return names;
}

using RaycastTest = UiTest;

// A button in the middle of the screen, and after it a panel over everything.
struct CoveredButton {
  Canvas* canvas;
  Image* button;
  Image* panel;
};

CoveredButton MakeCoveredButton() {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* button = MakeImage("Button", canvas->transform(), {200, 200});
  RectTransform* panel_rect = MakeRect("Panel", canvas->transform(), kStretch);
  Image* panel = panel_rect->gameObject()->AddComponent<Image>();
  return {canvas, button, panel};
}

TEST_F(RaycastTest, WhatTheCoveringPanelLetsThrough) {
  struct Case {
    const char* label;
    std::function<void(CoveredButton&)> tweak;
    std::vector<std::string> hits;
  };
  const std::vector<Case> cases = {
      {"the panel covers the button", [](CoveredButton&) {}, {"Panel", "Button"}},
      {"panel's group lets rays through",
       [](CoveredButton& s) { s.panel->gameObject()->AddComponent<CanvasGroup>()->set_blocksRaycasts(false); },
       {"Button"}},
      {"panel is no raycast target", [](CoveredButton& s) { s.panel->set_raycastTarget(false); }, {"Button"}},
      {"panel is inactive", [](CoveredButton& s) { s.panel->gameObject()->SetActive(false); }, {"Button"}},
      {"panel's image is disabled", [](CoveredButton& s) { s.panel->set_enabled(false); }, {"Button"}},
      {"a filter on the panel rejects the point",
       [](CoveredButton& s) { s.panel->gameObject()->AddComponent<RejectEverything>(); },
       {"Button"}},
      {"a filter on the canvas rejects everything",
       [](CoveredButton& s) { s.canvas->gameObject()->AddComponent<RejectEverything>(); },
       {}},
      {"the canvas's group lets everything through",
       [](CoveredButton& s) { s.canvas->gameObject()->AddComponent<CanvasGroup>()->set_blocksRaycasts(false); },
       {}},
      {"the panel's own group ignores the canvas's",
       [](CoveredButton& s) {
         s.canvas->gameObject()->AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
         s.panel->gameObject()->AddComponent<CanvasGroup>()->set_ignoreParentGroups(true);
       },
       {"Panel"}},
      {"a group that only stops interaction still blocks",
       [](CoveredButton& s) { s.panel->gameObject()->AddComponent<CanvasGroup>()->set_interactable(false); },
       {"Panel", "Button"}},
  };
  for (const auto& c : cases) {
    CoveredButton scene = MakeCoveredButton();
    c.tweak(scene);
    EXPECT_EQ(HitNames(kCentre), c.hits) << c.label;
    DestroyImmediate(scene.canvas->gameObject());
  }
}

TEST_F(RaycastTest, OnlyGraphicsUnderThePointAreHit) {
  MakeCoveredButton();
  EXPECT_EQ(HitNames({540 + 150, 960}), (std::vector<std::string>{"Panel"}));
  EXPECT_EQ(HitNames({-1, 960}), (std::vector<std::string>{}));
  EXPECT_EQ(HitNames({1080, 960}), (std::vector<std::string>{})) << "the far edge is outside";
}

TEST_F(RaycastTest, LaterSiblingIsOnTop) {
  CoveredButton scene = MakeCoveredButton();
  scene.panel->transform()->SetAsFirstSibling();
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Button", "Panel"}));
  MakeImage("Label", scene.button->transform(), {50, 50});
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Label", "Button", "Panel"})) << "children draw over parents";
}

TEST_F(RaycastTest, SortingOrderDecidesBetweenCanvases) {
  Canvas* front = MakeCanvas("Front", 5);
  MakeImage("FrontImage", front->transform(), {300, 300});
  Canvas* back = MakeCanvas("Back", 0);
  MakeImage("BackImage", back->transform(), {300, 300});
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"FrontImage", "BackImage"}));

  front->set_sortingOrder(-1);
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"BackImage", "FrontImage"}));
}

TEST_F(RaycastTest, NestedCanvasWithOverrideSortingDrawsAtItsOwnOrder) {
  Canvas* root = MakeCanvas("Root");
  RectTransform* popup = MakeRect("Popup", root->transform(), kStretch);
  auto* nested = popup->gameObject()->AddComponent<Canvas>();
  MakeImage("PopupImage", popup, {300, 300});
  MakeImage("Later", root->transform(), {300, 300});
  EXPECT_EQ(HitNames(kCentre).front(), "Later") << "without override the nested canvas sorts with its root";

  nested->set_overrideSorting(true);
  nested->set_sortingOrder(10);
  EXPECT_EQ(HitNames(kCentre).front(), "PopupImage");
}

TEST_F(RaycastTest, CameraCanvasIsHitThroughItsCamera) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->set_tag("MainCamera");
  auto* camera = eye->AddComponent<Camera>();
  camera->set_orthographicSize(8);
  eye->transform()->set_position({3, -2, -10});
  EXPECT_EQ(Camera::main(), camera);

  Canvas* canvas = MakeCanvas("WorldUi");
  canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
  canvas->set_worldCamera(camera);
  // 108x108 pixels at the bottom-left corner of the screen.
  MakeRect("Corner", canvas->transform(), {{0, 0}, {0, 0}, {108, 108}, {54, 54}})->gameObject()->AddComponent<Image>();

  Vector3 corners[4];
  canvas->gameObject()->transformAs<RectTransform>()->GetWorldCorners(corners);
  EXPECT_NEAR(corners[1].y, -2 + 8, 1e-3f) << "the canvas fills the camera's view";
  EXPECT_NEAR(corners[0].z, 90, 1e-3f) << "at planeDistance in front of it";
  EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Corner"}));
  EXPECT_EQ(HitNames({120, 50}), (std::vector<std::string>{}));

  Canvas* overlay = MakeCanvas("Overlay", -100);
  MakeImage("OverlayImage", overlay->transform(), {2000, 4000});
  EXPECT_EQ(HitNames({50, 50}).front(), "OverlayImage") << "overlay canvases draw over camera canvases";
}

}  // namespace
}  // namespace engine::testing

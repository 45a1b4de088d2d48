#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Template.h"
#include "engine/ui/Screen.h"

namespace engine::testing {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
}

using RectTransformTest = UiTest;

// The parent: 400x200 centred on the world origin.
RectTransform* MakeParent() { return MakeRect("Parent", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}}); }

TEST_F(RectTransformTest, LayoutFollowsAnchorsPivotAndSize) {
  struct Case {
    const char* label;
    RectLayout layout;
    Rect rect;
    Vector2 bottom_left, top_right;  // world corners
    Vector2 offset_min, offset_max;
  };
  const Case cases[] = {
      {"point at centre",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}},
       {-50, -25, 100, 50},
       {-50, -25},
       {50, 25},
       {-50, -25},
       {50, 25}},
      {"point at bottom left, pivot bottom left",
       {{0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0}},
       {0, 0, 100, 50},
       {-190, -80},
       {-90, -30},
       {10, 20},
       {110, 70}},
      {"point at top right, pivot top right",
       {{1, 1}, {1, 1}, {50, 50}, {0, 0}, {1, 1}},
       {-50, -50, 50, 50},
       {150, 50},
       {200, 100},
       {-50, -50},
       {0, 0}},
      {"stretch over the parent",
       {{0, 0}, {1, 1}, {0, 0}},
       {-200, -100, 400, 200},
       {-200, -100},
       {200, 100},
       {0, 0},
       {0, 0}},
      {"stretch with insets",
       {{0, 0}, {1, 1}, {-20, -40}, {0, 0}},
       {-190, -80, 380, 160},
       {-190, -80},
       {190, 80},
       {10, 20},
       {-10, -20}},
      {"stretch across the top",
       {{0, 1}, {1, 1}, {0, 30}, {0, -5}, {0.5f, 1}},
       {-200, -30, 400, 30},
       {-200, 65},
       {200, 95},
       {0, -35},
       {0, -5}},
      {"stretch the middle half",
       {{0.25f, 0}, {0.75f, 1}, {0, 0}, {0, 0}},
       {-100, -100, 200, 200},
       {-100, -100},
       {100, 100},
       {0, 0},
       {0, 0}},
  };
  for (const auto& c : cases) {
    RectTransform* parent = MakeParent();
    RectTransform* child = MakeRect("Child", parent, c.layout);
    const Rect r = child->rect();
    EXPECT_NEAR(r.x, c.rect.x, 1e-3f) << c.label;
    EXPECT_NEAR(r.y, c.rect.y, 1e-3f) << c.label;
    EXPECT_NEAR(r.width, c.rect.width, 1e-3f) << c.label;
    EXPECT_NEAR(r.height, c.rect.height, 1e-3f) << c.label;
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    ExpectNear(corners[0], c.bottom_left, c.label);
    ExpectNear(corners[1], {c.bottom_left.x, c.top_right.y}, c.label);
    ExpectNear(corners[2], c.top_right, c.label);
    ExpectNear(corners[3], {c.top_right.x, c.bottom_left.y}, c.label);
    ExpectNear(child->offsetMin(), c.offset_min, c.label);
    ExpectNear(child->offsetMax(), c.offset_max, c.label);
    DestroyImmediate(parent->gameObject());
  }
}

TEST_F(RectTransformTest, ChildFollowsItsParentsRect) {
  RectTransform* parent = MakeParent();
  RectTransform* stretched = MakeRect("Stretched", parent, kStretch);
  RectTransform* corner = MakeRect("Corner", parent, {{1, 1}, {1, 1}, {20, 20}, {-10, -10}});
  RectTransform* grandchild = MakeRect("Grandchild", stretched, {{0, 0}, {0, 0}, {10, 10}, {5, 5}});

  parent->set_sizeDelta({600, 300});
  EXPECT_EQ(stretched->rect().size(), (Vector2{600, 300}));
  ExpectNear(corner->localPosition(), {290, 140}, "corner");
  ExpectNear(corner->anchoredPosition(), {-10, -10}, "corner keeps its anchored position");
  ExpectNear(grandchild->position(), {-295, -145}, "grandchild");

  parent->set_localPosition({100, 0, 0});
  ExpectNear(grandchild->position(), {-195, -145}, "grandchild after the parent moved");
}

TEST_F(RectTransformTest, OffsetsInsetAStretchedRect) {
  RectTransform* parent = MakeParent();
  RectTransform* child = MakeRect("Child", parent, kStretch);
  child->set_offsetMin({10, 20});
  child->set_offsetMax({-30, -40});
  Vector3 corners[4];
  child->GetWorldCorners(corners);
  ExpectNear(corners[0], {-190, -80}, "bottom left");
  ExpectNear(corners[2], {170, 60}, "top right");
  ExpectNear(child->offsetMin(), {10, 20}, "offsetMin");
  ExpectNear(child->offsetMax(), {-30, -40}, "offsetMax");
}

TEST_F(RectTransformTest, InsetAndSizeFromEachParentEdge) {
  struct Case {
    RectTransform::Edge edge;
    float world_min, world_max;  // along the edge's axis
  };
  const Case cases[] = {
      {RectTransform::Edge::Left, -190, -140},
      {RectTransform::Edge::Right, 140, 190},
      {RectTransform::Edge::Bottom, -90, -40},
      {RectTransform::Edge::Top, 40, 90},
  };
  for (const auto& c : cases) {
    RectTransform* parent = MakeParent();
    RectTransform* child = MakeRect("Child", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {30, 30}, {0, 0}, {0.3f, 0.7f}});
    child->SetInsetAndSizeFromParentEdge(c.edge, 10, 50);
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    const bool horizontal = c.edge == RectTransform::Edge::Left || c.edge == RectTransform::Edge::Right;
    const std::string label = "edge " + std::to_string(static_cast<int>(c.edge));
    EXPECT_NEAR(horizontal ? corners[0].x : corners[0].y, c.world_min, 1e-3f) << label;
    EXPECT_NEAR(horizontal ? corners[2].x : corners[2].y, c.world_max, 1e-3f) << label;
    DestroyImmediate(parent->gameObject());
  }
}

TEST_F(RectTransformTest, SizeWithCurrentAnchors) {
  RectTransform* parent = MakeParent();
  RectTransform* child = MakeRect("Child", parent, {{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 40}});
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 60);
  EXPECT_EQ(child->rect().size(), (Vector2{300, 60}));
  EXPECT_EQ(child->sizeDelta(), (Vector2{100, 60}));
  parent->set_sizeDelta({800, 200});
  EXPECT_EQ(child->rect().width, 500);  // still stretched by the anchors
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* parent = MakeParent();
  RectTransform* child = MakeRect("Child", parent, {{1, 0}, {1, 0}, {20, 20}});
  child->set_localPosition({150, -50, 0});
  ExpectNear(child->anchoredPosition(), {-50, 50}, "after set_localPosition");
  child->set_position({0, 0, 0});
  ExpectNear(child->anchoredPosition(), {-200, 100}, "after set_position");

  // Re-parented keeping the world place, it is re-anchored in the new parent.
  RectTransform* other = MakeRect("Other", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {50, 50}});
  child->SetParent(other, true);
  ExpectNear(child->position(), {0, 0}, "world place kept");
  ExpectNear(child->anchoredPosition(), {-100, 0}, "anchored in the new parent");
}

TEST_F(RectTransformTest, ScreenSpaceCanvasIsSizedToTheScreen) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* root = canvas->gameObject()->transformAs<RectTransform>();
  RectTransform* panel = MakeRect("Panel", root, kStretch);
  Vector3 corners[4];
  panel->GetWorldCorners(corners);
  ExpectNear(corners[0], {0, 0}, "default bottom left");
  ExpectNear(corners[2], {1080, 1920}, "default top right");

  Screen::SetResolution(720, 1280);
  panel->GetWorldCorners(corners);
  ExpectNear(corners[2], {720, 1280}, "after a resolution change");
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 720, 1280}));
}

TEST_F(RectTransformTest, TemplateReadsRectFields) {
  auto t = Template::FromJson("Popup", nlohmann::json::parse(R"({
    "name": "Popup", "rect": {"sizeDelta": [400, 200]},
    "children": [
      {"name": "Bar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                "sizeDelta": [0, 30], "anchoredPosition": [0, -5], "scale": [2, 2, 1]}},
      {"name": "Dot", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "position": [-150, -50, 0]}}
    ]})"));
  GameObject* popup = Instantiate(*t);
  auto* bar = popup->transform()->Find("Bar")->gameObject()->transformAs<RectTransform>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->rect(), (Rect{-200, -30, 400, 30}));
  ExpectNear(bar->localPosition(), {0, 95}, "bar");
  EXPECT_EQ(bar->localScale(), (Vector3{2, 2, 1}));
  auto* dot = popup->transform()->Find("Dot")->gameObject()->transformAs<RectTransform>();
  ExpectNear(dot->anchoredPosition(), {50, 50}, "dot placed by position");
}

}  // namespace
}  // namespace engine::testing

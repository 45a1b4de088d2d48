/*
 * Fits a panel to the screen's safe area through its anchors, and moves chosen children back by
 * the distance the panel's edges came in. UIAdapter stores the original anchors before it sets new
 * ones, and IgnoreUIAdapter works from the difference between the two.
 */
#include "app/ui/UIAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

namespace QOR {
namespace {

bool Differs(engine::Vector2 a, engine::Vector2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy >= 1e-10f;
}

}  // namespace

void UIAdapter::Init() {
  if (initialised_) return;
  initialised_ = true;
  auto* rect = gameObject()->transformAs<engine::RectTransform>();
  if (!rect) return;
  oldAnchorMin = rect->anchorMin();
  oldAnchorMax = rect->anchorMax();
  // Both pairs start equal, so the children's shifts are zero if no safe area gets applied.
  anchorMin = oldAnchorMin;
  anchorMax = oldAnchorMax;
  ApplySafeArea();
}

void UIAdapter::ApplySafeArea() {
  auto* rect = gameObject()->transformAs<engine::RectTransform>();
  const engine::Rect area = engine::Screen::safeArea();
  if (!rect || area == last_safe_area_) return;
  last_safe_area_ = area;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (w <= 0 || h <= 0) return;
  // Pixels become fractions of the screen: an area at y = 100 and 1800 high on a screen 2000 high
  // gives 0.05 and 0.95.
  anchorMin = {area.x / w, area.y / h};
  anchorMax = {(area.x + area.width) / w, (area.y + area.height) / h};
  rect->set_anchorMin(anchorMin);
  rect->set_anchorMax(anchorMax);
}

void IgnoreUIAdapter::Start() {
  auto* rect = gameObject()->transformAs<engine::RectTransform>();
  if (!rect) return;
  if (!adapter) {
    // The search starts at the parent, so an adapter on this same object is not picked up.
    engine::Transform* parent = transform()->parent();
    adapter = parent ? parent->gameObject()->GetComponentInParent<UIAdapter>() : nullptr;
  }
  if (!adapter) return;
  // The adapter's anchors must be in place before they are read.
  adapter->Init();
  engine::Vector3 own[4], theirs[4];
  rect->GetWorldCorners(own);
  if (auto* adapted = adapter->gameObject()->transformAs<engine::RectTransform>()) adapted->GetWorldCorners(theirs);
  const engine::Vector2 screen{static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height())};

  // The inward move in pixels: an anchor that went from 1 to 0.95 on a screen 2000 high gives 100.
  engine::Vector2 topRight{(adapter->oldAnchorMax.x - adapter->anchorMax.x) * screen.x,
                           (adapter->oldAnchorMax.y - adapter->anchorMax.y) * screen.y};
  if (Differs(topRight, top_right_shift_)) {
    top_right_shift_ = topRight;
    engine::Vector2 offset = rect->offsetMax();
    // Corner 2 is the top right. An axis is shifted only if the child's edge would then lie beyond
    // the panel's.
    if (theirs[2].x < own[2].x + topRight.x) offset.x += topRight.x;
    if (theirs[2].y < own[2].y + topRight.y) offset.y += topRight.y;
    rect->set_offsetMax(offset);
  }
  // Negative when the panel came in: 0 to 0.05 on 2000 pixels gives -100, which moves the child's
  // lower edge down.
  engine::Vector2 bottomLeft{(adapter->oldAnchorMin.x - adapter->anchorMin.x) * screen.x,
                             (adapter->oldAnchorMin.y - adapter->anchorMin.y) * screen.y};
  if (Differs(bottomLeft, bottom_left_shift_)) {
    bottom_left_shift_ = bottomLeft;
    engine::Vector2 offset = rect->offsetMin();
    if (own[0].x + bottomLeft.x < theirs[0].x) offset.x += bottomLeft.x;
    if (own[0].y + bottomLeft.y < theirs[0].y) offset.y += bottomLeft.y;
    rect->set_offsetMin(offset);
  }
}

}  // namespace QOR

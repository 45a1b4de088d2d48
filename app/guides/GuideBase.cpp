/*
 * Places a hole over a target rectangle by writing its center and size to the image's material.
 * The base Guide fills corners and center, and the circle and rectangle guides turn the corners
 * into a radius or half size. The timed overloads set a start size and call StartAnimation, after
 * which Update drives the derived Apply with a fraction up to 1.
 */
#include "app/guides/GuideBase.h"

#include <cmath>

#include "app/ui/EventPermeate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace QOR {

void GuideBase::Guide(engine::Canvas* canvas, engine::RectTransform* targetRect) {
  if (auto* image = GetComponent<engine::Image>()) material = image->material();
  target = targetRect;
  if (!targetRect) return;
  engine::Vector3 world[4];
  targetRect->GetWorldCorners(world);
  const engine::Camera* camera = canvas ? canvas->worldCamera() : nullptr;
  auto* canvasRect = canvas ? canvas->gameObject()->transformAs<engine::RectTransform>() : nullptr;
  for (int i = 0; i < 4; ++i) {
    engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, world[i]);
    engine::Vector2 local = screen;
    if (canvasRect) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screen, camera, local);
    corners[static_cast<std::size_t>(i)] = {local.x, local.y, 0};
  }
  const auto& bl = corners[0];
  // Width comes from corners[3] and height from corners[1]: with the first corner at (10, 20), an
  // x of 90 and a y of 80 give a center of (50, 50).
  center = {bl.x + (corners[3].x - bl.x) / 2, bl.y + (corners[1].y - bl.y) / 2, center.z};
  if (material) material->SetVector("_Center", {center.x, center.y, center.z, 0});
}

void GuideBase::StartAnimation(float seconds) {
  duration = seconds;
  progress = 0;
  // No time to animate: the hole takes its final size at once.
  animating = seconds > 0;
  if (!animating) Apply(1);
}

void GuideBase::Update() {
  if (!animating) return;
  // Unscaled time keeps the hole moving while the time scale is zero; StartAnimation sets
  // animating only for a positive duration, so this does not divide by zero.
  progress += engine::Time::unscaledDeltaTime() / duration;
  if (progress >= 1) {
    progress = 0;
    animating = false;
    Apply(1);  // the hole ends on the target, not a frame short of it
    return;
  }
  Apply(progress);
}

void CircleGuide::Guide(engine::Canvas* canvas, engine::RectTransform* targetRect) {
  GuideBase::Guide(canvas, targetRect);
  if (auto* permeate = GetComponent<EventPermeate>())
    permeate->target = targetRect ? targetRect->gameObject() : nullptr;
  // Half the diagonal, so the circle reaches the rectangle's corners: an 80 by 60 target gives 40,
  // 30 and a radius of 50.
  const float dx = (corners[3].x - corners[0].x) / 2, dy = (corners[1].y - corners[0].y) / 2;
  radius = std::sqrt(dx * dx + dy * dy);
  if (material) material->SetFloat("_Slider", radius);
}

void CircleGuide::Guide(engine::Canvas* canvas, engine::RectTransform* targetRect, float scale, float seconds) {
  Guide(canvas, targetRect);
  startRadius = radius * scale;
  if (material) material->SetFloat("_Slider", startRadius);
  // Comes last because zero seconds applies the final size at once, which a later write of the
  // start size would undo.
  StartAnimation(seconds);
}

// With radius 50 and scale 3 the hole starts at 150 and is 100 at t = 0.5.
void CircleGuide::Apply(float t) {
  if (material) material->SetFloat("_Slider", startRadius + (radius - startRadius) * t);
}

void RectGuide::Guide(engine::Canvas* canvas, engine::RectTransform* targetRect) {
  GuideBase::Guide(canvas, targetRect);
  if (auto* permeate = GetComponent<EventPermeate>())
    permeate->target = targetRect ? targetRect->gameObject() : nullptr;
  halfSize = {(corners[3].x - corners[0].x) / 2, (corners[1].y - corners[0].y) / 2};
  if (material) {
    material->SetFloat("_SliderX", halfSize.x);
    material->SetFloat("_SliderY", halfSize.y);
  }
}

void RectGuide::Guide(engine::Canvas* canvas, engine::RectTransform* targetRect, float scale, float seconds) {
  Guide(canvas, targetRect);
  // Must follow the shorter Guide, which refreshes halfSize; Apply(0) then replaces the final size
  // that call wrote.
  startHalfSize = {halfSize.x * scale, halfSize.y * scale};
  Apply(0);
  StartAnimation(seconds);
}

void RectGuide::Apply(float t) {
  if (!material) return;
  material->SetFloat("_SliderX", startHalfSize.x + (halfSize.x - startHalfSize.x) * t);
  material->SetFloat("_SliderY", startHalfSize.y + (halfSize.y - startHalfSize.y) * t);
}

}  // namespace QOR

/*
 * Reads canvas and canvas group settings from templates, lays a screen-space root canvas over the
 * screen, and combines the groups above an object. Nested canvases take their event camera from
 * the root, which is found by climbing the transform parents each time and is not cached.
 * SyncToScreen is the one place that writes the rect transform, and enabling, the screen event,
 * three of the setters and LateUpdate all lead to it. The group queries share one upward walk and
 * differ only in what they do with each group.
 */
#include "engine/ui/Canvas.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// An integer is cast straight to the enum, so the declaration order of RenderMode is part of the
// template format: 2 gives WorldSpace, while 3 or the non-integer 1.0 logs a warning and keeps the
// fallback.
RenderMode ReadRenderMode(const nlohmann::json& j, RenderMode fallback) {
  if (j.is_number_integer()) {
    int v = engine::NumberAs<int>(j);
    if (v >= 0 && v <= 2) return static_cast<RenderMode>(v);
  } else if (j.is_string()) {
    const auto s = j.get<std::string>();
    if (s == "ScreenSpaceOverlay") return RenderMode::ScreenSpaceOverlay;
    if (s == "ScreenSpaceCamera") return RenderMode::ScreenSpaceCamera;
    if (s == "WorldSpace") return RenderMode::WorldSpace;
  }
  Log::Warning("Canvas: unknown render mode " + j.dump());
  return fallback;
}

}  // namespace

void Canvas::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Component::Deserialize(f, context);
  if (f.contains("renderMode")) render_mode_ = ReadRenderMode(f["renderMode"], render_mode_);
  if (f.contains("worldCamera")) world_camera_ = context.Resolve<Camera>(f["worldCamera"]);
  plane_distance_ = engine::FieldValue(f, "planeDistance", plane_distance_);
  sorting_order_ = engine::FieldValue(f, "sortingOrder", sorting_order_);
  override_sorting_ = engine::FieldValue(f, "overrideSorting", override_sorting_);
  pixel_perfect_ = engine::FieldValue(f, "pixelPerfect", pixel_perfect_);
}

void Canvas::OnEnable() {
  // Dispatch of pointer events begins with the first canvas.
  EventSystem::current();
  // The callback captures this, so the id must be kept for OnDisable to remove it.
  screen_subscription_ = Screen::changed().Add([this] { SyncToScreen(); });
  SyncToScreen();
}

void Canvas::OnDisable() {
  Screen::changed().Remove(screen_subscription_);
  screen_subscription_ = 0;
}

// Polling catches what has no event here, such as a camera that moved or changed its orthographic
// size, or a canvas moved under another parent.
void Canvas::LateUpdate() { SyncToScreen(); }

void Canvas::set_renderMode(RenderMode mode) {
  render_mode_ = mode;
  SyncToScreen();
}

void Canvas::set_worldCamera(Camera* camera) {
  world_camera_ = camera;
  SyncToScreen();
}

void Canvas::set_planeDistance(float d) {
  plane_distance_ = d;
  SyncToScreen();
}

// The search starts above this object and passes over disabled canvases, so a canvas whose only
// canvas ancestors are disabled counts as a root.
Canvas* Canvas::ParentCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

bool Canvas::isRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* up = c->ParentCanvas()) c = up;
  return const_cast<Canvas*>(c);
}

// Recursion stops at the nearest canvas that overrides sorting, or at the root. With a root order
// of 2, a nested canvas that stores 7 reports 2 until it overrides sorting, then 7.
int Canvas::sortingOrder() const {
  if (override_sorting_ || isRootCanvas()) return sorting_order_;
  return ParentCanvas()->sortingOrder();
}

// The root's mode decides, whatever mode a nested canvas stores. Only world space falls back to
// the main camera; camera mode without a camera yields null, which agrees with SyncToScreen laying
// it out as an overlay.
Camera* Canvas::EventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->render_mode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera();
    case RenderMode::WorldSpace:
      return root->worldCamera() ? root->worldCamera() : Camera::main();
  }
  return nullptr;
}

void Canvas::SyncToScreen() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt || !isRootCanvas() || render_mode_ == RenderMode::WorldSpace) return;
  const Vector2 size{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  Vector2 center = size / 2;
  Vector3 scale{1, 1, 1};
  float z = 0;
  Camera* camera = render_mode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
  if (camera) {
    // The orthographic size is half the view height in world units. With size 5 and a screen 1000
    // pixels high, a pixel is 2 * 5 / 1000 = 0.01 units, so the scaled rect is 10 units high and
    // fills the view.
    const float units_per_pixel = 2.0f * camera->orthographicSize() / size.y;
    const Vector3 eye = camera->transform()->position();
    center = {eye.x, eye.y};
    scale = {units_per_pixel, units_per_pixel, units_per_pixel};
    z = eye.z + plane_distance_;
  }
  // Only what differs is written: each write relays out the whole tree.
  if (!(rt->anchorMin() == Vector2{}) || !(rt->anchorMax() == Vector2{})) {
    rt->set_anchorMin({});
    rt->set_anchorMax({});
  }
  // A centred pivot lets the position written below be the centre of the screen or of the camera's
  // view.
  if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->set_pivot({0.5f, 0.5f});
  if (!(rt->sizeDelta() == size)) rt->set_sizeDelta(size);
  if (!(rt->localScale() == scale)) rt->set_localScale(scale);
  // The target is a world position. Under a plain parent it has to go through set_position;
  // without a parent, local and world space coincide.
  if (rt->parent()) {
    const Vector3 world{center.x, center.y, z};
    if (!(rt->position() == world)) rt->set_position(world);
  } else if (!(rt->anchoredPosition() == center) || rt->localPosition().z != z) {
    rt->set_localPosition({center.x, center.y, z});
  }
}

void CanvasGroup::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Component::Deserialize(f, context);
  alpha_ = Mathf::Clamp01(engine::FieldValue(f, "alpha", alpha_));
  interactable_ = engine::FieldValue(f, "interactable", interactable_);
  blocks_raycasts_ = engine::FieldValue(f, "blocksRaycasts", blocks_raycasts_);
  ignore_parent_groups_ = engine::FieldValue(f, "ignoreParentGroups", ignore_parent_groups_);
}

// Clamping here and in Deserialize keeps each factor of EffectiveAlpha within 0 to 1.
void CanvasGroup::set_alpha(float a) { alpha_ = Mathf::Clamp01(a); }

namespace {

// Visits the enabled groups that apply to an object, nearest first, until
// the visitor returns false or a group ignores its parents.
template <class F>
void ForEachGroup(const GameObject* go, F&& visit) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (auto* group : t->gameObject()->GetComponents<CanvasGroup>()) {
      // A disabled group is skipped before its ignoreParentGroups is read, so it can't cut off the
      // groups above it.
      if (!group->enabled() || group->Token().expired()) continue;
      if (!visit(*group)) return;
      if (group->ignoreParentGroups()) return;
    }
  }
}

}  // namespace

// The assignment inside the lambda is also its return value, so the first group that refuses ends
// the walk. A null object, or one with no groups, is allowed.
bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool allowed = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { return (allowed = g.interactable()); });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool allowed = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { return (allowed = g.blocksRaycasts()); });
  return allowed;
}

// Two nested groups at 0.5 give 0.25; if the inner one ignores its parents, the result is 0.5.
float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float alpha = 1;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

}  // namespace engine

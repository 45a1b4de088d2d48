#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A screen-space root canvas sizes its rect transform
// to the Screen: in overlay mode its world space is screen pixels; in camera
// mode it fills the world camera's view at planeDistance in front of it.
// A nested canvas with overrideSorting draws its subtree at its own order.
class Canvas : public Component {
 public:
  const char* TypeName() const override { return "Canvas"; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  RenderMode renderMode() const { return render_mode_; }
  void set_renderMode(RenderMode mode);
  Camera* worldCamera() const { return world_camera_.Get(); }
  void set_worldCamera(Camera* camera);
  float planeDistance() const { return plane_distance_; }
  void set_planeDistance(float d);
  // A nested canvas inherits its parent's order unless it overrides sorting.
  int sortingOrder() const;
  void set_sortingOrder(int order) { sorting_order_ = order; }
  bool overrideSorting() const { return override_sorting_; }
  void set_overrideSorting(bool value) { override_sorting_ = value; }
  // A screen-space root that is pixel-perfect lays its graphics on whole
  // screen pixels (Graphic::GetPixelAdjustedRect); nested canvases follow it.
  bool pixelPerfect() const { return pixel_perfect_; }
  void set_pixelPerfect(bool value) { pixel_perfect_ = value; }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The camera screen points go through for this canvas; null for overlay.
  Camera* EventCamera() const;

  // Lays a screen-space root canvas over the screen now (done on enable, on
  // a Screen change and each frame).
  void SyncToScreen();

 private:
  Canvas* ParentCanvas() const;

  RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
  Handle<Camera> world_camera_;
  float plane_distance_ = 100.0f;
  int sorting_order_ = 0;
  bool override_sorting_ = false;
  bool pixel_perfect_ = false;
  Event<>::Id screen_subscription_ = 0;
};

// Fades and gates a subtree: alpha, whether it responds (interactable) and
// whether it catches pointer rays (blocksRaycasts). Groups multiply with the
// groups above unless ignoreParentGroups.
class CanvasGroup : public Component {
 public:
  const char* TypeName() const override { return "CanvasGroup"; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  float alpha() const { return alpha_; }
  void set_alpha(float a);
  bool interactable() const { return interactable_; }
  void set_interactable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocks_raycasts_; }
  void set_blocksRaycasts(bool v) { blocks_raycasts_ = v; }
  bool ignoreParentGroups() const { return ignore_parent_groups_; }
  void set_ignoreParentGroups(bool v) { ignore_parent_groups_ = v; }

  // Walks the enabled groups from the object up, honouring ignoreParentGroups.
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);
  static float EffectiveAlpha(const GameObject* go);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_groups_ = false;
};

}  // namespace engine

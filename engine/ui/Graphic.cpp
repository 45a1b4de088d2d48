/*
 * Supplies the common behaviour of UI graphics: finding their canvas, building a quad mesh and
 * answering pointer raycasts. BuildMesh fills the helper through OnPopulateMesh and then passes it
 * through the modifiers on the same object. Both pixel snapping and raycasting depend on the
 * camera through which the canvas is seen.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Graphic::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Component::Deserialize(f, context);
  if (f.contains("color")) color_ = ReadColor(f["color"], color_);
  raycast_target_ = engine::FieldValue(f, "raycastTarget", raycast_target_);
}

void Graphic::set_color(Color c) {
  // An unchanged colour returns early, so setting the same value repeatedly doesn't mark the
  // vertices dirty.
  if (color_ == c) return;
  color_ = c;
  SetVerticesDirty();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Unlike Canvas::ParentCanvas, the search includes the graphic's own object.
Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

Rect Graphic::GetPixelAdjustedRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  const Rect rect = rt->rect();
  const Canvas* own = canvas();
  const Canvas* root = own ? own->rootCanvas() : nullptr;
  if (!root || !root->pixelPerfect() || root->renderMode() == RenderMode::WorldSpace) return rect;
  const Camera* camera = root->EventCamera();
  // Takes a local corner to screen space, rounds it to whole pixels and brings it back. The result
  // starts as the unsnapped corner.
  auto snap = [rt, camera](Vector2 local) {
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, rt->TransformPoint({local.x, local.y, 0}));
    Vector2 snapped = local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {std::round(screen.x), std::round(screen.y)}, camera,
                                                             snapped);
    return snapped;
  };
  const Vector2 min = snap({rect.xMin(), rect.yMin()});
  const Vector2 max = snap({rect.xMax(), rect.yMax()});
  // Position and size both come from the snapped corners, so the size can change: edges at screen
  // x 10.4 and 20.6 become 10 and 21, a width of 11 pixels instead of 10.2.
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

std::vector<IMeshModifier*> Graphic::GetMeshModifiers() const {
  std::vector<IMeshModifier*> out;
  for (auto& c : gameObject()->components()) {
    if (c->Token().expired() || !c->enabled()) continue;
    if (auto* m = dynamic_cast<IMeshModifier*>(c.get())) out.push_back(m);
  }
  return out;
}

void Graphic::BuildMesh(VertexHelper& vh) const {
  vh.Clear();
  OnPopulateMesh(vh);
  ApplyMeshModifiers(vh);
}

void Graphic::ApplyMeshModifiers(VertexHelper& vh) const {
  // Modifiers run in component order, each working on the mesh the previous one left.
  for (IMeshModifier* m : GetMeshModifiers()) m->ModifyMesh(vh);
}

// The corners run around the perimeter from the minimum corner, and each is paired with the
// matching corner of uv.
void Graphic::AddQuad(VertexHelper& vh, Rect p, Rect uv, Color color) {
  const UIVertex quad[4] = {
      {{p.xMin(), p.yMin(), 0}, color, {uv.xMin(), uv.yMin()}},
      {{p.xMin(), p.yMax(), 0}, color, {uv.xMin(), uv.yMax()}},
      {{p.xMax(), p.yMax(), 0}, color, {uv.xMax(), uv.yMax()}},
      {{p.xMax(), p.yMin(), 0}, color, {uv.xMax(), uv.yMin()}},
  };
  vh.AddUIVertexQuad(quad);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) const {
  if (!rectTransform()) return;
  AddQuad(vh, GetPixelAdjustedRect(), {0, 0, 1, 1}, color_);
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  if (!isActiveAndEnabled()) return false;
  if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera)) return false;
  if (!CanvasGroup::AllowsRaycasts(gameObject())) return false;
  // Filters on the object and on all its ancestors are asked, and a single refusal rejects the
  // hit. The walk goes to the top of the hierarchy and doesn't stop at the canvas.
  for (const Transform* t = transform(); t; t = t->parent()) {
    for (auto& c : t->gameObject()->components()) {
      if (c->Token().expired() || !c->enabled()) continue;
      auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
      if (filter && !filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
  }
  return true;
}

}  // namespace engine

/*
 * Keeps a transform's local position in step with its anchors, pivot, size and anchored position.
 * The rect is worked out afresh on each request from the parent's rect, up the chain of parents.
 * Setters store their value and call Relayout, which writes the local position; OnTransformChanged
 * covers the other direction, when the local position or something above has changed. laid_out_
 * and in_layout_ let it tell an outside move from the layout's own.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Template.h"

namespace engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Of(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

void RectTransform::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Transform::Deserialize(f, context);
  if (f.contains("anchorMin")) anchor_min_ = ReadVector2(f["anchorMin"], anchor_min_);
  if (f.contains("anchorMax")) anchor_max_ = ReadVector2(f["anchorMax"], anchor_max_);
  if (f.contains("pivot")) pivot_ = ReadVector2(f["pivot"], pivot_);
  if (f.contains("sizeDelta")) size_delta_ = ReadVector2(f["sizeDelta"], size_delta_);
  if (f.contains("anchoredPosition")) {
    anchored_position_ = ReadVector2(f["anchoredPosition"]);
  } else if (f.contains("position")) {
    // A template that gives only a local position has it turned into an anchored one. This needs
    // the anchors and pivot read above.
    anchored_position_ = Vector2(localPosition()) - AnchorReference();
  }
  Relayout();
  NotifyChangedRecursive();
}

Rect RectTransform::ParentRect() const {
  // A parent that is a plain transform, or no parent, gives a default Rect.
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {};
}

Rect RectTransform::rect() const {
  const Rect pr = ParentRect();
  // Anchors 0 to 1 in a parent 400 wide with sizeDelta -20 give a width of 380; with pivot 0.5 the
  // rect then starts at x = -190.
  const Vector2 size = Scale(anchor_max_ - anchor_min_, pr.size()) + size_delta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect pr = ParentRect();
  // The pivot picks the point between the anchors. For a parent from -200 to 200 and anchors 0.25
  // and 0.75, pivot 0 gives -100 and pivot 0.5 gives 0.
  return Vector2{pr.x, pr.y} + Scale(pr.size(), Lerp(anchor_min_, anchor_max_, pivot_));
}

void RectTransform::Relayout() {
  const Vector2 target = AnchorReference() + anchored_position_;
  // Recorded even when nothing moves, since OnTransformChanged compares against it.
  laid_out_ = target;
  const Vector3 local = localPosition();
  if (local.x == target.x && local.y == target.y) return;
  // While this is set, OnTransformChanged returns at once, so the write below can't start another
  // layout.
  in_layout_ = true;
  set_localPosition({target.x, target.y, local.z});
  in_layout_ = false;
}

void RectTransform::OnTransformChanged() {
  if (in_layout_) return;
  const Vector2 local = localPosition();
  // A position other than the one laid out came from outside and becomes the new anchored
  // position. If it is the same, the anchored position holds and Relayout moves the local one to
  // suit the parent.
  if (!(local == laid_out_)) anchored_position_ = local - AnchorReference();
  Relayout();
}

void RectTransform::set_anchorMin(Vector2 v) {
  anchor_min_ = v;
  Relayout();
  // Relayout writes nothing when the position comes out the same, yet the rect may have a new
  // size, so the change is announced separately.
  NotifyChangedRecursive();
}
void RectTransform::set_anchorMax(Vector2 v) {
  anchor_max_ = v;
  Relayout();
  NotifyChangedRecursive();
}
void RectTransform::set_pivot(Vector2 v) {
  pivot_ = v;
  Relayout();
  NotifyChangedRecursive();
}
void RectTransform::set_sizeDelta(Vector2 v) {
  size_delta_ = v;
  Relayout();
  NotifyChangedRecursive();
}
void RectTransform::set_anchoredPosition(Vector2 v) {
  anchored_position_ = v;
  // The rect's size doesn't depend on this value, so no separate notice is needed.
  Relayout();
}

Vector2 RectTransform::offsetMin() const { return anchored_position_ - Scale(size_delta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchored_position_ + Scale(size_delta_, Vector2{1, 1} - pivot_); }

void RectTransform::set_offsetMin(Vector2 v) {
  // Moves the lower-left corner and leaves offsetMax alone. With anchored position 10, size 100
  // and pivot 0.5 the offsets are -40 and 60; setting -20 shifts by 20, giving size 80 and
  // position 20, and offsetMax is still 60.
  const Vector2 shift = v - offsetMin();
  size_delta_ = size_delta_ - shift;
  anchored_position_ = anchored_position_ + Scale(shift, Vector2{1, 1} - pivot_);
  Relayout();
  NotifyChangedRecursive();
}

void RectTransform::set_offsetMax(Vector2 v) {
  const Vector2 shift = v - offsetMax();
  size_delta_ = size_delta_ + shift;
  anchored_position_ = anchored_position_ + Scale(shift, pivot_);
  Relayout();
  NotifyChangedRecursive();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool far_end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = far_end ? 1.0f : 0.0f;
  At(anchor_min_, axis) = anchor;
  At(anchor_max_, axis) = anchor;
  At(size_delta_, axis) = size;
  const float pivot = Of(pivot_, axis);
  // With size 100, inset 10 and pivot 0.5, the pivot lands at 60 from a left edge and at -60 from
  // a right edge.
  At(anchored_position_, axis) = far_end ? -inset - size * (1 - pivot) : inset + size * pivot;
  Relayout();
  NotifyChangedRecursive();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  // A size of 300 in a parent 400 wide with anchors 0 and 1 needs a sizeDelta of -100.
  At(size_delta_, i) = size - Of(ParentRect().size(), i) * (Of(anchor_max_, i) - Of(anchor_min_, i));
  Relayout();
  NotifyChangedRecursive();
}

}  // namespace engine

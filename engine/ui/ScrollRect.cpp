/*
 * Scrolls content by writing its anchoredPosition and measuring the result against the viewport.
 * Both rects are compared as min/max boxes in viewport space, and the scroll position is derived
 * from those boxes on each call, not stored. A drag records its start in OnBeginDrag, and OnDrag
 * then computes a target that MoveContentTo clamps. Drags and the position setters both take the
 * position beforehand and let NotifyIfMoved raise onValueChanged on a difference.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Of(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The nearest canvas wins, starting with the component's own object and walking up the parents;
// without one the camera is null.
const Camera* EventCameraOf(const Component* c) {
  const Canvas* canvas = c->GetComponent<Canvas>();
  for (Transform* t = c->transform(); t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<Canvas>();
  return canvas ? canvas->EventCamera() : nullptr;
}

}  // namespace

void ScrollRect::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Component::Deserialize(f, context);
  if (f.contains("content")) content_ = context.Resolve<RectTransform>(f["content"]);
  if (f.contains("viewport")) viewport_ = context.Resolve<RectTransform>(f["viewport"]);
  horizontal_ = engine::FieldValue(f, "horizontal", horizontal_);
  vertical_ = engine::FieldValue(f, "vertical", vertical_);
}

// Null when no viewport is set and the own transform is not a RectTransform, so callers check it
// before asking for bounds.
RectTransform* ScrollRect::viewport() const {
  if (auto* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const Rect r = viewport()->rect();
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

// The axis-aligned box around the content's four corners in viewport space, so scaled or rotated
// content is measured as it appears there. Needs both content and viewport.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  Vector3 corners[4];
  content()->GetWorldCorners(corners);
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (auto& c : corners) {
    const Vector2 p = viewport()->InverseTransformPoint(c);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

Vector2 ScrollRect::normalizedPosition() const {
  if (!content() || !viewport()) return {};
  const Bounds view = ViewBounds();
  const Bounds cont = ContentBounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    // The length of content that does not fit. With the view at 0..100 and the content at
    // -50..250, hidden is 200 and the position is (0 + 50) / 200 = 0.25. When everything fits
    // there is no range to divide by, so the result is just 0 or 1.
    const float hidden = (Of(cont.max, axis) - Of(cont.min, axis)) - (Of(view.max, axis) - Of(view.min, axis));
    const float view_min = Of(view.min, axis);
    const float cont_min = Of(cont.min, axis);
    At(out, axis) = hidden <= 0 ? (view_min > cont_min ? 1.0f : 0.0f) : (view_min - cont_min) / hidden;
  }
  return out;
}

// Each axis moves and notifies on its own, so a change of both can raise onValueChanged twice,
// first with the old y.
void ScrollRect::set_normalizedPosition(Vector2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content();
  if (!c || !viewport()) return;
  const Vector2 before = normalizedPosition();
  const Bounds view = ViewBounds();
  const Bounds cont = ContentBounds();
  const float hidden = (Of(cont.max, axis) - Of(cont.min, axis)) - (Of(view.max, axis) - Of(view.min, axis));
  // The inverse of normalizedPosition: for a view starting at 0, a value of 0.25 and 200 hidden,
  // the content's min edge belongs at -50. The anchored position then shifts by the distance from
  // the current edge.
  const float target_min = Of(view.min, axis) - value * hidden;
  Vector2 anchored = c->anchoredPosition();
  At(anchored, axis) += target_min - Of(cont.min, axis);
  c->set_anchoredPosition(anchored);
  NotifyIfMoved(before);
}

// Places the content first, then measures it and corrects the overshoot. The caller checks content
// and viewport and does the notifying.
void ScrollRect::MoveContentTo(Vector2 anchored) {
  RectTransform* c = content();
  c->set_anchoredPosition(anchored);
  // Content smaller than the view keeps to its pivot's side instead of drifting.
  const Bounds view = ViewBounds();
  Bounds cont = ContentBounds();
  Vector2 fix;
  for (int axis = 0; axis < 2; ++axis) {
    const float view_size = Of(view.max, axis) - Of(view.min, axis);
    const float excess = view_size - (Of(cont.max, axis) - Of(cont.min, axis));
    if (excess > 0) {
      const float pivot = Of(c->pivot(), axis);
      // Widens the measured box to the view's size, split by the pivot. Content at 20..60 in a
      // view of 0..100 with pivot 1 becomes -40..60, so the max side is 40 short and the content
      // moves to 60..100.
      At(cont.min, axis) -= excess * pivot;
      At(cont.max, axis) += excess * (1 - pivot);
    }
    const float min_offset = Of(view.min, axis) - Of(cont.min, axis);
    const float max_offset = Of(view.max, axis) - Of(cont.max, axis);
    // A negative offset means a gap at the min edge, a positive one below means a gap at the max
    // edge. The small tolerance keeps rounding errors from causing a correction.
    if (min_offset < -0.001f) {
      At(fix, axis) = min_offset;
    } else if (max_offset > 0.001f) {
      At(fix, axis) = max_offset;
    }
  }
  if (fix.x != 0 || fix.y != 0) c->set_anchoredPosition(c->anchoredPosition() + fix);
}

void ScrollRect::NotifyIfMoved(Vector2 before) {
  const Vector2 now = normalizedPosition();
  if (!(now == before)) onValueChanged.Invoke(now);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (!content() || !viewport() || eventData.button != PointerEventData::InputButton::Left) return;
  // Stays false when the pointer cannot be mapped into the viewport, which makes OnDrag ignore the
  // rest of the gesture.
  dragging_ = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), eventData.position,
                                                                       EventCameraOf(this), pointer_start_);
  content_start_ = content()->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !content() || !viewport()) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), eventData.position, EventCameraOf(this),
                                                                local)) {
    return;
  }
  const Vector2 before = normalizedPosition();
  // Measured from the start of the drag, not from the last event, so after pulling past an edge
  // the content waits until the pointer has come back.
  Vector2 target = content_start_ + (local - pointer_start_);
  // A locked axis keeps its current position, though MoveContentTo may still clamp it.
  if (!horizontal_) target.x = content()->anchoredPosition().x;
  if (!vertical_) target.y = content()->anchoredPosition().y;
  MoveContentTo(target);
  NotifyIfMoved(before);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) { dragging_ = false; }

}  // namespace engine

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class RectTransform;

// Moves a content rect inside a viewport, by drag or by normalised position
// (0 shows the content's left or bottom edge, 1 its right or top edge).
// The content never leaves the viewport uncovered (clamped movement).
// The content is expected to be a child of the viewport.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  const char* TypeName() const override { return "ScrollRect"; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  Event<Vector2> onValueChanged;

  RectTransform* content() const { return content_.Get(); }
  void set_content(RectTransform* content) { content_ = content; }
  // Its own rect when none is set.
  RectTransform* viewport() const;
  void set_viewport(RectTransform* viewport) { viewport_ = viewport; }
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void set_vertical(bool v) { vertical_ = v; }

  Vector2 normalizedPosition() const;
  void set_normalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  struct Bounds {
    Vector2 min, max;
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  void SetNormalizedPosition(float value, int axis);
  // Moves the content by a viewport-space offset, keeping the viewport covered.
  void MoveContentTo(Vector2 anchored);
  void NotifyIfMoved(Vector2 before);

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  bool dragging_ = false;
  Vector2 pointer_start_;
  Vector2 content_start_;
};

}  // namespace engine

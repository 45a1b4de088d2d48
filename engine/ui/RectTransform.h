#pragma once
#include "engine/core/Transform.h"

namespace engine {

// A transform placed inside its parent's rectangle. The anchors mark a region
// of the parent's rect (normalised); sizeDelta is how much larger than that
// region this rect is; anchoredPosition places the pivot relative to the
// anchors' reference point. The local position follows from these and from
// the parent's rect; setting the local position moves the anchored position.
class RectTransform : public Transform {
 public:
  enum class Edge { Left, Right, Top, Bottom };
  enum class Axis { Horizontal, Vertical };

  const char* TypeName() const override { return "RectTransform"; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  Vector2 anchorMin() const { return anchor_min_; }
  void set_anchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchor_max_; }
  void set_anchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void set_pivot(Vector2 v);
  Vector2 sizeDelta() const { return size_delta_; }
  void set_sizeDelta(Vector2 v);
  Vector2 anchoredPosition() const { return anchored_position_; }
  void set_anchoredPosition(Vector2 v);
  // Lower-left and upper-right corners relative to the anchors' corners.
  Vector2 offsetMin() const;
  void set_offsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void set_offsetMax(Vector2 v);

  // In local space: the pivot is the origin.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  void GetWorldCorners(Vector3 corners[4]) const;
  void GetLocalCorners(Vector3 corners[4]) const;

  // Pins the rect to one edge of the parent at an inset, with a size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Sets sizeDelta so that the rect has this size under the current anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

 protected:
  void OnTransformChanged() override;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference() const;
  // Places the local position from the anchored position; children follow.
  void Relayout();

  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 size_delta_{100, 100};
  Vector2 anchored_position_{};
  // The local position as last laid out: a different one was set from outside.
  Vector2 laid_out_{};
  bool in_layout_ = false;
};

}  // namespace engine

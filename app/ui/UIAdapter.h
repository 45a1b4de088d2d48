#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace QOR {

// Keeps its panel inside the screen's safe area, by anchors, from its start.
class UIAdapter : public engine::Component {
 public:
  static constexpr const char* kTypeName = "UIAdapter";
  const char* TypeName() const override { return kTypeName; }

  engine::Vector2 oldAnchorMin, oldAnchorMax;
  engine::Vector2 anchorMin, anchorMax;

  void Start() override { Init(); }
  // Records the template's anchors and applies the safe area; runs once, so
  // a child may call it before the adapter's own start.
  void Init();
  void ApplySafeArea();

 private:
  bool initialised_ = false;
  engine::Rect last_safe_area_{};
};

// Keeps one child of an adapted panel where the template put it, on the
// sides where the adapter moved the panel inwards.
class IgnoreUIAdapter : public engine::Component {
 public:
  static constexpr const char* kTypeName = "IgnoreUIAdapter";
  const char* TypeName() const override { return kTypeName; }

  engine::Handle<UIAdapter> adapter;

  void Start() override;

 private:
  engine::Vector2 top_right_shift_{}, bottom_left_shift_{};
};

}  // namespace QOR

#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"

namespace QOR {

// The hole of a guide mask: the target's corners in the canvas's space,
// written into the mask material, shrinking from a larger start onto them.
class GuideBase : public engine::Component {
 public:
  std::shared_ptr<engine::Material> material;
  engine::Vector3 center;
  engine::Handle<engine::RectTransform> target;
  std::array<engine::Vector3, 4> corners{};  // bottom-left, top-left, top-right, bottom-right
  float progress = 0;
  float duration = 0;
  bool animating = false;

  virtual void Guide(engine::Canvas* canvas, engine::RectTransform* target);
  void Update() override;
  virtual void Guide(engine::Canvas* /*canvas*/, engine::RectTransform* /*target*/, float /*scale*/,
                     float /*duration*/) {}

 protected:
  // Writes the hole at progress t (0 start, 1 the target's size).
  virtual void Apply(float /*t*/) {}
  void StartAnimation(float duration);
};

class CircleGuide : public GuideBase {
 public:
  static constexpr const char* kTypeName = "CircleGuide";
  const char* TypeName() const override { return kTypeName; }

  float radius = 0;
  float startRadius = 0;

  using GuideBase::Guide;
  void Guide(engine::Canvas* canvas, engine::RectTransform* target) override;
  void Guide(engine::Canvas* canvas, engine::RectTransform* target, float scale, float duration) override;

 protected:
  void Apply(float t) override;
};

class RectGuide : public GuideBase {
 public:
  static constexpr const char* kTypeName = "RectGuide";
  const char* TypeName() const override { return kTypeName; }

  engine::Vector2 halfSize;
  engine::Vector2 startHalfSize;

  using GuideBase::Guide;
  void Guide(engine::Canvas* canvas, engine::RectTransform* target) override;
  void Guide(engine::Canvas* canvas, engine::RectTransform* target, float scale, float duration) override;

 protected:
  void Apply(float t) override;
};

}  // namespace QOR

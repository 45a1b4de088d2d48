#pragma once
#include <memory>

#include "app/guides/GuideBase.h"
#include "app/guides/GuideTipData.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace QOR {

// The guide mask: picks the hole's shape and material, and lets touches
// inside the target's rectangle through to what lies below.
class GuideController : public engine::Component, public engine::ICanvasRaycastFilter {
 public:
  static constexpr const char* kTypeName = "GuideController";
  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  // "rectMat" and "circleMat" name the two mask shaders.
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void Awake() override;

  std::shared_ptr<engine::Material> rectMat;
  std::shared_ptr<engine::Material> circleMat;
  engine::Handle<engine::RectTransform> target;

  void Guide(engine::Canvas* canvas, engine::RectTransform* target, GuideMaskShape shape, float scale, float duration);
  void Guide(engine::Canvas* canvas, engine::RectTransform* target, GuideMaskShape shape);
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;

 private:
  // Finds the image and the guides; false (with the error) when the mask cannot work.
  bool Init();
  bool initialised_ = false;
  bool usable_ = false;
  engine::Handle<engine::Image> image_;
  engine::Handle<RectGuide> rect_guide_;
  engine::Handle<CircleGuide> circle_guide_;
};

}  // namespace QOR

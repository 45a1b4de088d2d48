#include "app/guides/GuideController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransformUtility.h"

namespace QOR {

void GuideController::Deserialize(const nlohmann::json& fields, engine::TemplateContext& /*context*/) {
  if (auto it = fields.find("rectMat"); it != fields.end() && it->is_string())
    rectMat = std::make_shared<engine::Material>(it->get<std::string>());
  if (auto it = fields.find("circleMat"); it != fields.end() && it->is_string())
    circleMat = std::make_shared<engine::Material>(it->get<std::string>());
}

void GuideController::Awake() { Init(); }

bool GuideController::Init() {
  // Also run from Guide, which the builder calls right after instantiation.
  if (initialised_) return usable_;
  initialised_ = true;
  image_ = GetComponent<engine::Image>();
  if (!image_) {
    engine::Log::Error("mask初始化失败");
    return false;
  }
  if (!rectMat || !circleMat) {
    engine::Log::Error("材质未赋值");
    return false;
  }
  rect_guide_ = GetComponent<RectGuide>();
  circle_guide_ = GetComponent<CircleGuide>();
  usable_ = true;
  return true;
}

void GuideController::Guide(engine::Canvas* canvas, engine::RectTransform* targetRect, GuideMaskShape shape,
                            float scale, float duration) {
  target = targetRect;
  if (!Init()) return;
  if (shape == GuideMaskShape::Circle && circle_guide_) {
    image_->set_material(circleMat);
    circle_guide_->Guide(canvas, targetRect, scale, duration);
  } else if (shape == GuideMaskShape::Rect && rect_guide_) {
    image_->set_material(rectMat);
    rect_guide_->Guide(canvas, targetRect, scale, duration);
  }
}

void GuideController::Guide(engine::Canvas* canvas, engine::RectTransform* targetRect, GuideMaskShape shape) {
  target = targetRect;
  if (!Init()) return;
  if (shape == GuideMaskShape::Circle && circle_guide_) {
    image_->set_material(circleMat);
    circle_guide_->Guide(canvas, targetRect);
  } else if (shape == GuideMaskShape::Rect && rect_guide_) {
    image_->set_material(rectMat);
    rect_guide_->Guide(canvas, targetRect);
  }
}

bool GuideController::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const {
  if (!target) return true;
  return !engine::RectTransformUtility::RectangleContainsScreenPoint(target.Get(), screenPoint, eventCamera);
}

}  // namespace QOR

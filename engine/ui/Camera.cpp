#include "engine/ui/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Template.h"
#include "engine/ui/Screen.h"

namespace engine {

void Camera::Deserialize(const nlohmann::json& fields, TemplateContext& context) {
  Component::Deserialize(fields, context);
  orthographic_size_ = engine::FieldValue(fields, "orthographicSize", orthographic_size_);
}

Camera* Camera::main() {
  for (Camera* c : FindObjectsOfType<Camera>()) {
    if (c->enabled() && c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 eye = transform()->position();
  const float units_per_pixel = 2.0f * orthographic_size_ / static_cast<float>(pixelHeight());
  return {(world.x - eye.x) / units_per_pixel + pixelWidth() * 0.5f,
          (world.y - eye.y) / units_per_pixel + pixelHeight() * 0.5f, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 eye = transform()->position();
  const float units_per_pixel = 2.0f * orthographic_size_ / static_cast<float>(pixelHeight());
  return {eye.x + (screen.x - pixelWidth() * 0.5f) * units_per_pixel,
          eye.y + (screen.y - pixelHeight() * 0.5f) * units_per_pixel, eye.z + screen.z};
}

}  // namespace engine

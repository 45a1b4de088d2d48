#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An orthographic camera looking down +z over the whole screen. Rotation of
// its transform is not taken into account.
class Camera : public Component {
 public:
  const char* TypeName() const override { return "Camera"; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  // The first enabled camera tagged "MainCamera"; null when there is none.
  static Camera* main();

  bool orthographic() const { return true; }
  // Half the height of the view, in world units.
  float orthographicSize() const { return orthographic_size_; }
  void set_orthographicSize(float size) { orthographic_size_ = size; }
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // Screen pixels (origin bottom-left); z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

 private:
  float orthographic_size_ = 5.0f;
};

}  // namespace engine

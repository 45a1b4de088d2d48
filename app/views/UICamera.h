#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace QOR {

// The camera the UI roots draw through, as a phone game's UI camera: it looks
// at world (0, 0) with the board camera's orthographic size, so the middle of
// the screen is world (0, 0, 0) of the UI and a world unit spans as many
// pixels there as on the board. One per engine, made at the top of the scene
// when a canvas first asks for it; untagged, so the board keeps the main camera.
class UICamera {
 public:
  static constexpr const char* kName = "UICamera";
  // The game scene's main camera has the same size.
  static constexpr float kOrthographicSize = 7.0f;
  static constexpr engine::Vector3 kPosition{0, 0, -10};

  static engine::Camera* Get();
  // A top-level canvas in camera mode without a camera takes this one: its
  // template cannot name an object outside itself.
  static void Attach(engine::Canvas* canvas);
  // A point that the eye sees (the board through the main camera) in the
  // world of the canvas, through the screen; unchanged without an eye.
  static engine::Vector3 ToCanvasWorld(const engine::Camera* eye, engine::Vector3 world, const engine::Canvas* canvas);
};

}  // namespace QOR

/*
 * Makes the UI camera on demand, gives it to canvases that lack one, and maps points seen by
 * another camera into a canvas's world. Attach goes through Get, so the first canvas in need
 * creates the camera.
 */
#include "app/views/UICamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PerEngine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

namespace QOR {

engine::Camera* UICamera::Get() {
  static engine::PerEngine<engine::Handle<engine::Camera>> shared;
  // An empty handle, on first use or once the camera is gone, leads on to making a new one.
  if (engine::Camera* camera = shared->Get()) return camera;
  engine::GameObject* go = engine::GameObject::Create(kName);
  go->transform()->set_position(kPosition);
  auto* camera = go->AddComponent<engine::Camera>();
  camera->set_orthographicSize(kOrthographicSize);
  *shared = camera;
  return camera;
}

void UICamera::Attach(engine::Canvas* canvas) {
  if (!canvas || !canvas->isRootCanvas()) return;
  // A camera the canvas already has is kept.
  if (canvas->renderMode() != engine::RenderMode::ScreenSpaceCamera || canvas->worldCamera()) return;
  canvas->set_worldCamera(Get());
}

engine::Vector3 UICamera::ToCanvasWorld(const engine::Camera* eye, engine::Vector3 world,
                                        const engine::Canvas* canvas) {
  if (!eye) return world;
  const engine::Vector3 screen = eye->WorldToScreenPoint(world);
  const engine::Camera* ui = canvas ? canvas->rootCanvas()->EventCamera() : nullptr;
  // An overlay canvas has no camera: its world space is screen pixels.
  return ui ? ui->ScreenToWorldPoint(screen) : screen;
}

}  // namespace QOR

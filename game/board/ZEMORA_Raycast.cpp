/*
 * Turns a new press into at most one board tap. Update drops the press unless clicks are on, no UI
 * lies under it, a main camera exists and the ray hits a collider tagged as a piece. Then it
 * raises RayCastEvent and hands the piece to the board given to Initialize.
 */
#include "game/board/ZEMORA_Raycast.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/board/ZEMORA_Piece.h"
#include "game/board/ZEMORA_PieceSpawner.h"

namespace zemora {

bool& ZEMORA_Raycast::canClick() {
  static engine::PerEngine<bool> value(true);
  return *value;
}

engine::Event<engine::Vector3>& ZEMORA_Raycast::RayCastEvent() {
  static engine::PerEngine<engine::Event<engine::Vector3>> event;
  return *event;
}

void ZEMORA_Raycast::Initialize(ZEMORA_PieceSpawner* board) {
  board_ = board;
  eventData_ = engine::PointerEventData();
  results_.clear();
  initialized_ = true;
  engine::Log::Info("Raycast Initialize Done");
}

bool ZEMORA_Raycast::IsPointerOverUIObject(float x, float y) {
  eventData_.position = {x, y};
  results_.clear();
  engine::EventSystem::current().RaycastAll(eventData_, results_);
  return !results_.empty();
}

void ZEMORA_Raycast::Update() {
  if (!initialized_ || !canClick() || !engine::Input::GetMouseButtonDown(0)) return;
  const engine::Vector3 screen = engine::Input::mousePosition();
  if (IsPointerOverUIObject(screen.x, screen.y)) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
  // The direction is zero, so the ray has no length and tests just the world point under the
  // press.
  engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, engine::Vector2::zero());
  // The switch is read a second time, so a change since the first test still stops the tap.
  if (!hit || !canClick()) return;
  engine::GameObject* go = hit.collider->gameObject();
  if (!go->CompareTag(ZEMORA_Piece::kTag)) return;
  RayCastEvent().Invoke({hit.point.x, hit.point.y, 0});
  // The board is fetched after the event, so listeners hear the tap even when there is no board.
  if (ZEMORA_PieceSpawner* board = board_.Get()) board->Handle(go->GetComponent<ZEMORA_Piece>());
}

}  // namespace zemora

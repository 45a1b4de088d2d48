#include "program/Autoplay.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Camera.h"
#include "game/ZEMORA_GameScene.h"
#include "game/ZEMORA_Piece.h"
#include "game/ZEMORA_PieceSpawner.h"
#include "game/ZEMORA_Raycast.h"

namespace zemora {

void Autoplay::Start(engine::Engine& engine, float seconds) {
  Autoplay& autoplay = engine.Service<Autoplay>();
  autoplay.interval_ = seconds;
  autoplay.next_ = engine.time().time + seconds;
  engine::Log::Info(fmt::format("autoplay: a press every {} s of game time", seconds));
}

void Autoplay::OnPhase(engine::FramePhase phase) {
  if (phase != engine::FramePhase::Deliver || interval_ <= 0) return;
  const float now = engine::Engine::Current().time().time;
  if (now < next_) return;
  next_ = now + interval_;
  if (PressMergeablePiece()) ++presses_;
}

bool Autoplay::PressMergeablePiece() {
  ZEMORA_GameScene* scene = ZEMORA_GameScene::Instance();
  ZEMORA_PieceSpawner* board = scene ? scene->pieceSpawner.Get() : nullptr;
  ZEMORA_Raycast* touch = scene ? scene->raycast.Get() : nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!board || !touch || !touch->initialized() || !camera) return false;
  ZEMORA_Piece* piece = board->FindMergeablePiece();
  if (!piece) {
    engine::Log::Info("autoplay: no move on the board");
    return false;
  }
  const engine::Vector3 screen = camera->WorldToScreenPoint(piece->transform()->position());
  engine::Log::Info(fmt::format("autoplay: press at {:.0f},{:.0f} on a level-{} ball", screen.x, screen.y, piece->ID));
  engine::InputInjector::Tap({screen.x, screen.y});
  return true;
}

}  // namespace zemora

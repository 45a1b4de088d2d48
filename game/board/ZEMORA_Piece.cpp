/*
 * Holds a ball's level and collider and handles its ways out of play: collecting it leaves an
 * effect and returns it to the pool, while destroying it makes the board forget it.
 */
#include "game/board/ZEMORA_Piece.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/board/PieceLevel.h"
#include "game/board/ZEMORA_PoolManager.h"

namespace zemora {

void ZEMORA_Piece::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoBehaviour::Deserialize(fields, context);
  ID = engine::FieldValue(fields, "ID", ID);
}

void ZEMORA_Piece::OnDestroy() {
  // The back pointer is cleared before the board is told, so it cannot be used twice.
  if (PieceHolder* board = std::exchange(board_, nullptr)) board->Forget(this);
}

void ZEMORA_Piece::OnSpawned(engine::SpawnPool& /*pool*/) {
  circleCollider2D = GetComponent<engine::CircleCollider2D>();
  transform()->set_localScale(engine::Vector3::one());
}

void ZEMORA_Piece::OnDespawned(engine::SpawnPool& /*pool*/) {}

float ZEMORA_Piece::radius() const {
  // Before the first spawn nothing is cached, so the collider is looked up; without one the radius
  // is 0.
  if (auto* c = circleCollider2D.Get()) return c->radius();
  auto* own = GetComponent<engine::CircleCollider2D>();
  return own ? own->radius() : 0.0f;
}

void ZEMORA_Piece::CollectAnim(ZEMORA_PoolManager* pools) {
  if (ID > kMaxBoardLevel) return;
  if (!pools) {
    engine::Log::Error("ZEMORA_Piece.CollectAnim: no pool manager");
    return;
  }
  engine::Vector3 at = transform()->position();
  // ID 0 releases "Fruit_1" and ID 9 "Fruit_10"; the watermelon, ID 10, has already returned
  // above.
  pools->ReleaseFx(fmt::format("Fruit_{0}", ID + 1), at.x, at.y, at.z);
  pools->Despawn(gameObject());
}

}  // namespace zemora

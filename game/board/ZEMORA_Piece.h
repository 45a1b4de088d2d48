#pragma once
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/IPoolable.h"
#include "engine/routine/MonoBehaviour.h"

namespace zemora {

class ZEMORA_Piece;
class ZEMORA_PieceSpawner;
class ZEMORA_PoolManager;

// The set a piece belongs to, told when the piece is torn down so that it
// holds no dangling member.
class PieceHolder {
 public:
  virtual void Forget(ZEMORA_Piece* piece) = 0;

 protected:
  ~PieceHolder() = default;
};

// One ball. Its collider's own radius (not scaled) is the distance unit of
// every neighbourhood test of the board.
// Fields: "ID" (the level, 0..10).
class ZEMORA_Piece : public engine::MonoBehaviour, public engine::IPoolable {
 public:
  static constexpr const char* kTypeName = "ZEMORA_Piece";
  static constexpr const char* kTag = "Piece";

  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void OnDestroy() override;

  // Caches the collider and restores the local scale to one.
  void OnSpawned(engine::SpawnPool& pool) override;
  void OnDespawned(engine::SpawnPool& pool) override;

  float radius() const;
  // Levels above 9 do nothing; the others leave their merge effect behind and
  // go back to the pieces pool of pools.
  void CollectAnim(ZEMORA_PoolManager* pools);

  int ID = 0;
  engine::Handle<engine::CircleCollider2D> circleCollider2D;

 private:
  friend class ZEMORA_PieceSpawner;
  // The board whose set holds this piece; it clears this when it lets go.
  PieceHolder* board_ = nullptr;
};

}  // namespace zemora

#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/pool/SpawnPool.h"
#include "engine/routine/MonoBehaviour.h"

namespace zemora {

// The board's two pools: balls ("PiecesPool", templates named after
// PieceLevel) and merge effects ("FxPool"). Templates a pool was not given
// come from the default asset package by address.
class ZEMORA_PoolManager : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_PoolManager";
  static constexpr const char* kPiecesPool = "PiecesPool";
  static constexpr const char* kFxPool = "FxPool";

  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }

  void Initialize();

  // At (x, y, z) with identity rotation and no parent; null (and an error)
  // when the pool or the template is missing.
  engine::Transform* Release(const std::string& templateName, float x, float y, float z);
  engine::Transform* ReleaseFx(const std::string& templateName, float x, float y, float z);
  // Back to the pieces pool.
  void Despawn(engine::GameObject* piece);
  void DespawnAll();

  engine::Handle<engine::SpawnPool> pool;
  engine::Handle<engine::SpawnPool> fxPool;

 private:
  static engine::Transform* SpawnFrom(engine::SpawnPool* from, const std::string& templateName, float x, float y,
                                      float z);
};

}  // namespace zemora

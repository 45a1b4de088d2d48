#pragma once
#include "engine/core/Object.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/SpawnPool.h"
#include "engine/routine/MonoBehaviour.h"

namespace zemora {

// On a merge effect: goes back to the pool that spawned it once it has
// played, since the board never returns its effects.
// Fields: "lifetime" (seconds of game time, 0.5).
class ZEMORA_FxLifetime : public engine::MonoBehaviour, public engine::IPoolable {
 public:
  static constexpr const char* kTypeName = "ZEMORA_FxLifetime";

  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void OnSpawned(engine::SpawnPool& pool) override;

  float lifetime = 0.5f;
};

}  // namespace zemora

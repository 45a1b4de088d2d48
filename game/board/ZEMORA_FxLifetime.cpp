/*
 * Starts a timed routine when a pool spawns the effect and gives the effect back to that pool once
 * its lifetime is over.
 */
#include "game/board/ZEMORA_FxLifetime.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"

namespace zemora {
namespace {

engine::Routine ReturnAfter(float seconds, engine::Handle<engine::SpawnPool> pool,
                            engine::Handle<engine::GameObject> effect) {
  co_await engine::WaitForSeconds(seconds);
  engine::SpawnPool* p = pool.Get();
  engine::GameObject* go = effect.Get();
  // During the wait the pool or the effect may be destroyed, or the effect returned by other
  // means; then there is nothing to despawn.
  if (p && go && p->IsSpawned(go)) p->Despawn(go);
}

}  // namespace

void ZEMORA_FxLifetime::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoBehaviour::Deserialize(fields, context);
  lifetime = engine::FieldValue(fields, "lifetime", lifetime);
}

void ZEMORA_FxLifetime::OnSpawned(engine::SpawnPool& pool) {
  StartCoroutine(ReturnAfter(lifetime, &pool, gameObject()));
}

}  // namespace zemora

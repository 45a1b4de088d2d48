/*
 * Hands out pooled balls and merge effects, and takes balls back. Initialize looks up both pools
 * by name and gives each a loader for templates, so it has to run before the first spawn. Until
 * then the handles are empty: a spawn logs an error and returns null, and a despawn does nothing.
 */
#include "game/board/ZEMORA_PoolManager.h"

#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/pool/PoolManager.h"

namespace zemora {
namespace {

void UsePackageTemplates(engine::SpawnPool* pool) {
  // The package is looked up once, so it has to exist by the time Initialize runs; without one the
  // pool gets no provider.
  engine::AssetPackage* package = engine::AssetSystem::TryGetDefaultPackage();
  if (!pool || !package) return;
  // The provider keeps the raw package pointer, so the package must outlive every spawn that may
  // call it.
  pool->SetTemplateProvider([package](const std::string& name) -> std::shared_ptr<const engine::Template> {
    auto handle = package->LoadAssetSync(name);
    if (handle->status() != engine::AsyncOperation::Status::Succeeded) return nullptr;
    return handle->GetAssetObject<engine::Template>();
  });
}

}  // namespace

void ZEMORA_PoolManager::Initialize() {
  pool = engine::PoolManager::Pools(kPiecesPool);
  fxPool = engine::PoolManager::Pools(kFxPool);
  UsePackageTemplates(pool.Get());
  UsePackageTemplates(fxPool.Get());
  engine::Log::Info("PoolManager Initialize Done");
}

engine::Transform* ZEMORA_PoolManager::SpawnFrom(engine::SpawnPool* from, const std::string& templateName, float x,
                                                 float y, float z) {
  if (!from) {
    engine::Log::Error("ZEMORA_PoolManager: no pool for \"" + templateName + "\"");
    return nullptr;
  }
  return from->Spawn(templateName, {x, y, z});
}

engine::Transform* ZEMORA_PoolManager::Release(const std::string& templateName, float x, float y, float z) {
  return SpawnFrom(pool.Get(), templateName, x, y, z);
}

engine::Transform* ZEMORA_PoolManager::ReleaseFx(const std::string& templateName, float x, float y, float z) {
  return SpawnFrom(fxPool.Get(), templateName, x, y, z);
}

void ZEMORA_PoolManager::Despawn(engine::GameObject* piece) {
  if (auto* p = pool.Get()) p->Despawn(piece);
}

void ZEMORA_PoolManager::DespawnAll() {
  if (auto* p = pool.Get()) p->DespawnAll();
}

}  // namespace zemora

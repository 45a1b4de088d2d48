/*
 * Finds pools by asking PoolRegistry and makes new ones by adding a SpawnPool to a fresh object.
 */
#include "engine/pool/PoolManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolRegistry.h"
#include "engine/pool/SpawnPool.h"

namespace engine {
SpawnPool* PoolManager::Pools(const std::string& name) {
  SpawnPool* pool = PoolRegistry::Current().Find(name);
  if (!pool) Log::Error("PoolManager: no pool named \"" + name + "\"");
  return pool;
}

SpawnPool* PoolManager::Create(const std::string& name) {
  if (SpawnPool* existing = PoolRegistry::Current().Find(name)) {
    Log::Error("PoolManager: a pool named \"" + name + "\" already exists");
    return existing;
  }
  // No name is passed on: SpawnPool::Awake takes the object's name when its own is empty, and
  // registers the pool under it.
  return GameObject::Create(name)->AddComponent<SpawnPool>();
}

void RegisterPoolTypes() { ComponentRegistry::Register<SpawnPool>("SpawnPool"); }

}  // namespace engine

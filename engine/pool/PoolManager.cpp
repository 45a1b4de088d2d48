#include "engine/pool/PoolManager.h"

#include <map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/pool/SpawnPool.h"

namespace engine {
namespace {

class PoolRegistry : public EngineService {
 public:
  static PoolRegistry& Current() { return Engine::Current().Service<PoolRegistry>(); }
  SpawnPool* Find(const std::string& name) const {
    auto it = pools.find(name);
    return it == pools.end() ? nullptr : it->second.Get();
  }
  std::map<std::string, Handle<SpawnPool>> pools;
};

}  // namespace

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
  return GameObject::Create(name)->AddComponent<SpawnPool>();
}

bool PoolManager::Register(SpawnPool* pool) {
  auto& registry = PoolRegistry::Current();
  if (SpawnPool* existing = registry.Find(pool->poolName()); existing && existing != pool) {
    Log::Error("PoolManager: a pool named \"" + pool->poolName() + "\" already exists; " + pool->gameObject()->name() +
               " is not registered");
    return false;
  }
  registry.pools[pool->poolName()] = pool;
  return true;
}

void PoolManager::Unregister(SpawnPool* pool) {
  auto& pools = PoolRegistry::Current().pools;
  auto it = pools.find(pool->poolName());
  if (it != pools.end() && it->second.Get() == pool) pools.erase(it);
}

void RegisterPoolTypes() { ComponentRegistry::Register<SpawnPool>("SpawnPool"); }

}  // namespace engine

#pragma once
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class SpawnPool;

// The current engine's live pools by name. Pools enter as they wake and
// leave as they are torn down; PoolManager looks them up.
class PoolRegistry : public EngineService {
 public:
  static PoolRegistry& Current() { return Engine::Current().Service<PoolRegistry>(); }
  SpawnPool* Find(const std::string& name) const {
    auto it = pools.find(name);
    return it == pools.end() ? nullptr : it->second.Get();
  }
  std::map<std::string, Handle<SpawnPool>> pools;
};

}  // namespace engine

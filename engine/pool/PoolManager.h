#pragma once
#include <string>

namespace engine {

class SpawnPool;

// The current engine's pools by name, in the manner of a pooling kit.
class PoolManager {
 public:
  // Null (and an error) when no pool has the name.
  static SpawnPool* Pools(const std::string& name);
  // A new pool on a new object of that name; the existing one (and an
  // error) when the name is taken.
  static SpawnPool* Create(const std::string& name);
};

// Registers SpawnPool for templates.
void RegisterPoolTypes();

}  // namespace engine

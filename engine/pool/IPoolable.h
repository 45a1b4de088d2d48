#pragma once

namespace engine {

class SpawnPool;

// Implemented by components that need to know when their pooled object is
// handed out or taken back. Called on every active component of the object's
// tree that implements it, each under catch-and-log.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  // After the object was placed and activated.
  virtual void OnSpawned(SpawnPool& /*pool*/) {}
  // Before the object is deactivated.
  virtual void OnDespawned(SpawnPool& /*pool*/) {}
};

}  // namespace engine

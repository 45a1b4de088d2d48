/*
 * Lends out vectors from one shared pool per element type, emptied by the callback that the pool
 * is built with.
 */
#pragma once
#include <memory>
#include <vector>

#include "app/ObjectPool.h"
#include "engine/core/Engine.h"

namespace zemora {

// Reusable lists, cleared when they come back.
template <class T>
class ListPool {
 public:
  using List = std::vector<T>;

  static std::shared_ptr<List> Get() { return Pool().Get(); }
  static void Release(const std::shared_ptr<List>& list) { Pool().Release(list); }

 private:
  static ObjectPool<List> Make() {
    return ObjectPool<List>({}, [](List& list) { list.clear(); });
  }
  static ObjectPool<List>& Pool() {
    static ObjectPool<List>& pool = []() -> ObjectPool<List>& {
      static ObjectPool<List> p = Make();
      // The reset assigns a new pool to the same static object, so the reference held in Pool()
      // stays valid.
      engine::Engine::RegisterReset([] { p = Make(); });
      return p;
    }();
    return pool;
  }
};

}  // namespace zemora

/*
 * Lends vectors from one ObjectPool per element type, with Get and Release both reaching it
 * through Pool().
 */
#pragma once
#include <memory>
#include <vector>

#include "app/framework/ObjectPool.h"
#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"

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
    // clear() keeps the vector's capacity, so a reused list can refill without growing its buffer.
    return ObjectPool<List>({}, [](List& list) { list.clear(); });
  }
  static ObjectPool<List>& Pool() {
    static engine::PerEngine<ObjectPool<List>> pool(Make());
    return *pool;
  }
};

}  // namespace zemora

#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/PerEngine.h"

namespace zemora {

// Shared by every LazySingleton: whether Dispose destroys at once or at the end of the frame.
class SingletonSettings {
 public:
  static bool DestroyImmediately();
  static void SetDestroyImmediately(bool immediately);
};

// The first active T in the loaded scenes, looked up on first use and kept.
template <class T>
class LazySingleton {
 public:
  static T* Instance() {
    auto& instance = Stored();
    if (!instance) instance = engine::FindObjectOfType<T>();
    return instance.Get();
  }

  static void Dispose() {
    auto& instance = Stored();
    if (T* found = instance.Get()) {
      if (SingletonSettings::DestroyImmediately()) {
        engine::DestroyImmediate(found->gameObject());
      } else {
        engine::Destroy(found->gameObject());
      }
    }
    instance.Reset();
  }

 private:
  static engine::Handle<T>& Stored() {
    static engine::PerEngine<engine::Handle<T>> stored;
    return *stored;
  }
};

}  // namespace zemora

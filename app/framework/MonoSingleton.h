#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/PerEngine.h"
#include "engine/routine/MonoBehaviour.h"

namespace QOR {

// A component found, never made: the first active T in the loaded scenes.
// Once the application quits it is gone for good. Derived classes that
// override OnDestroy or OnApplicationQuit call these first.
template <class T>
class MonoSingleton : public engine::MonoBehaviour {
 public:
  static T* Instance() {
    State& s = Get();
    if (!s.instance && !s.quitting) s.instance = engine::FindObjectOfType<T>();
    return s.instance.Get();
  }
  static bool IsApplicationQuit() { return Get().quitting; }

  // Destroys this component's object; its teardown forgets the instance.
  void Dispose() { engine::Destroy(gameObject()); }

  virtual void OnSingletonInit() {}

  void OnApplicationQuit() override {
    State& s = Get();
    s.quitting = true;
    if (T* found = s.instance.Get()) engine::Destroy(found->gameObject());
    s.instance.Reset();
  }
  void OnDestroy() override { Get().instance.Reset(); }

 private:
  struct State {
    engine::Handle<T> instance;
    bool quitting = false;
  };
  static State& Get() {
    static engine::PerEngine<State> state;
    return *state;
  }
};

}  // namespace QOR

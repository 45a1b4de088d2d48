#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"
#include "engine/routine/DelayAsync.h"

namespace QOR {

// One lazily made T for the process. getInstance is safe from any thread; a T
// with an OnSingletonInit() has it called once, when it is made. Holders keep
// a disposed instance alive until they let it go.
template <class T>
class Singletion {
 public:
  static std::shared_ptr<T> getInstance() {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    if (!s.instance) {
      s.instance = std::make_shared<T>();
      // Stored first, so the hook may reach getInstance (the lock is recursive).
      if constexpr (requires(T & t) { t.OnSingletonInit(); }) s.instance->OnSingletonInit();
    }
    return s.instance;
  }

  static void Dispose() {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    s.instance.reset();
  }

  // Runs action on the main thread after trunc(seconds) whole seconds, if the
  // application is still playing. Call on the main thread.
  static void Wait(float seconds, std::function<void()> action) {
    int milliseconds = static_cast<int>(std::trunc(seconds)) * 1000;
    engine::DelayAsync(milliseconds, [action = std::move(action)] {
      if (engine::Application::isPlaying() && action) action();
    });
  }

 private:
  struct State {
    std::recursive_mutex mutex;
    std::shared_ptr<T> instance;
  };
  static State& Get() {
    static engine::PerEngine<State> state([](State& s) {
      std::lock_guard lock(s.mutex);
      s.instance.reset();
    });
    return *state;
  }
};

}  // namespace QOR

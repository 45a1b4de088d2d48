#pragma once
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

// State kept in a static that starts over with each engine: the value is put
// back when an engine is made and when it ends, so that each test and each
// run begins clean. Registered with the engine when the holder is made: at
// start-up for a holder at namespace scope, at first use for one inside a
// function. The holder must outlive every engine (a static does).
template <class T>
class PerEngine {
 public:
  // Starts as T{} and is put back to T{}.
  PerEngine() : reset_([](T& value) { value = T{}; }) { Register(); }
  // Starts as initial and is put back to it.
  explicit PerEngine(T initial) requires std::copy_constructible<T>
      : value_(initial), reset_([initial = std::move(initial)](T& value) { value = initial; }) {
    Register();
  }
  // Starts as T{} and is put back by reset, for values that are not simply
  // assigned (a lock to take, a table to clear in place).
  template <class F>
  requires std::is_invocable_v<F&, T&>
  explicit PerEngine(F reset) : reset_(std::move(reset)) { Register(); }
  PerEngine(const PerEngine&) = delete;
  PerEngine& operator=(const PerEngine&) = delete;

  T& get() { return value_; }
  T& operator*() { return value_; }
  T* operator->() { return &value_; }

 private:
  void Register() {
    Engine::RegisterHolderReset([this] { reset_(value_); });
  }

  T value_{};
  std::function<void(T&)> reset_;
};

}  // namespace engine

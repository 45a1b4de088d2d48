#pragma once
#include <functional>

namespace tween_test {

// A float behind a getter and a setter that counts its writes.
struct Value {
  float v = 0;
  int sets = 0;
  std::function<float()> get() {
    return [this] { return v; };
  }
  std::function<void(float)> set() {
    return [this](float x) {
      v = x;
      ++sets;
    };
  }
};

}  // namespace tween_test

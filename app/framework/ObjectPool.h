#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace zemora {

// A stack of released objects handed out again before new ones are made.
template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action onGet = {}, Action onRelease = {})
      : on_get_(std::move(onGet)), on_release_(std::move(onRelease)) {}

  std::shared_ptr<T> Get() {
    std::shared_ptr<T> element;
    if (stack_.empty()) {
      element = std::make_shared<T>();
      ++count_all_;
    } else {
      element = std::move(stack_.back());
      stack_.pop_back();
    }
    if (on_get_) on_get_(*element);
    return element;
  }

  // Only a release of the object on top of the stack is caught as a double release.
  void Release(const std::shared_ptr<T>& element) {
    if (!stack_.empty() && stack_.back() == element) {
      engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
      return;
    }
    if (on_release_) on_release_(*element);
    stack_.push_back(element);
  }

  int countAll() const { return count_all_; }
  int countInactive() const { return static_cast<int>(stack_.size()); }
  int countActive() const { return count_all_ - countInactive(); }

 private:
  std::vector<std::shared_ptr<T>> stack_;
  Action on_get_;
  Action on_release_;
  int count_all_ = 0;
};

}  // namespace zemora

#pragma once
#include <memory>
#include <string>

namespace engine {

// Base of everything the engine owns and hands out by handle. The object
// holds a token; handles hold a weak reference to it, so a torn-down object
// reads as missing instead of dangling.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // True from Destroy until the end of the frame, when the object is torn down.
  bool IsDestroying() const { return destroying_; }

  std::weak_ptr<void> Token() const { return token_; }
  // Torn down: handles to it read as missing. Cheaper than testing a token.
  bool IsTornDown() const { return torn_down_; }

 protected:
  friend class Engine;
  void ReleaseToken() {
    torn_down_ = true;
    token_.reset();
  }
  std::string name_;
  bool destroying_ = false;

 private:
  bool torn_down_ = false;
  std::shared_ptr<void> token_;
};

// A weak reference to an engine object. Tests as false once the object is gone.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}           // NOLINT
  Handle(T* object) : ptr_(object) {  // NOLINT: raw pointers convert as a phone engine's references do
    if (object) token_ = static_cast<const Object*>(object)->Token();
  }
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.Get()) {  // NOLINT
    if (ptr_) token_ = static_cast<const Object*>(ptr_)->Token();
  }

  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

// Is the object alive (not torn down)? Accepts a raw pointer or a handle.
template <class T>
bool IsAlive(const Handle<T>& h) {
  return static_cast<bool>(h);
}

}  // namespace engine

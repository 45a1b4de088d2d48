#pragma once
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace zemora {

// A signature mismatch on the event bus.
class EventException : public std::exception {
 public:
  explicit EventException(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

namespace event_detail {

// What makes two handlers the same one, so that a removal finds what was added.
struct Identity {
  virtual ~Identity() = default;
  virtual bool Equals(const Identity& other) const = 0;
};

// A callable without a natural identity: only copies of its callback match it.
struct TokenIdentity : Identity {
  bool Equals(const Identity& other) const override { return &other == this; }
};

template <class F>
struct FunctionIdentity : Identity {
  explicit FunctionIdentity(F f) : function(f) {}
  bool Equals(const Identity& other) const override {
    auto* o = dynamic_cast<const FunctionIdentity*>(&other);
    return o && o->function == function;
  }
  F function;
};

template <class T, class M>
struct MemberIdentity : Identity {
  MemberIdentity(const T* t, M m) : target(t), member(m) {}
  bool Equals(const Identity& other) const override {
    auto* o = dynamic_cast<const MemberIdentity*>(&other);
    return o && o->target == target && o->member == member;
  }
  const T* target;
  M member;
};

std::string FullTypeName(const std::type_info& type);
// The full name without namespace qualifiers.
std::string ShortTypeName(const std::type_info& type);

}  // namespace event_detail

// One event handler with an identity. Copies are the same handler. A handler
// bound to an engine object is skipped once that object has been torn down.
template <class... Args>
class CallBack {
 public:
  using Function = std::function<void(Args...)>;

  CallBack() = default;
  // Two callbacks of one free function are the same handler.
  CallBack(void (*function)(Args...))  // NOLINT: converts like a delegate
      : function_(std::make_shared<const Function>(function)),
        identity_(std::make_shared<event_detail::FunctionIdentity<void (*)(Args...)>>(function)) {}

  // Same target and member: the same handler.
  template <class T>
  static CallBack Bind(T* target, void (T::*member)(Args...)) {
    CallBack c;
    c.function_ = std::make_shared<const Function>([target, member](Args... args) { (target->*member)(args...); });
    c.identity_ = std::make_shared<event_detail::MemberIdentity<T, void (T::*)(Args...)>>(target, member);
    if constexpr (std::is_base_of_v<engine::Object, T>) c.Own(target);
    return c;
  }
  // Any callable; only this callback and its copies match it.
  static CallBack From(Function function) { return From(nullptr, std::move(function)); }
  // Any callable that runs on behalf of an engine object.
  static CallBack From(const engine::Object* owner, Function function) {
    CallBack c;
    c.function_ = std::make_shared<const Function>(std::move(function));
    c.identity_ = std::make_shared<event_detail::TokenIdentity>();
    if (owner) c.Own(owner);
    return c;
  }

  bool operator==(const CallBack& other) const {
    return identity_ && other.identity_ && identity_->Equals(*other.identity_);
  }
  explicit operator bool() const { return function_ && *function_; }
  bool OwnerGone() const { return has_owner_ && owner_.expired(); }
  void operator()(Args... args) const { (*function_)(args...); }

 private:
  void Own(const engine::Object* owner) {
    owner_ = owner->Token();
    has_owner_ = true;
  }

  // Shared so that a send's snapshot keeps the callable alive while handlers edit the table.
  std::shared_ptr<const Function> function_;
  std::shared_ptr<const event_detail::Identity> identity_;
  std::weak_ptr<void> owner_;
  bool has_owner_ = false;
};

// Handlers by event id; all handlers of one id share one signature.
class EventTable {
 public:
  // The handlers of one id.
  class Entry {
   public:
    virtual ~Entry() = default;
    virtual std::size_t Count() const = 0;
    virtual std::string ShortTypeName() const = 0;
    virtual std::string FullTypeName() const = 0;
  };

  template <class... Args>
  void AddListener(int id, const CallBack<Args...>& handler) {
    auto& slot = listeners_[id];
    if (!slot) slot = std::make_unique<TypedEntry<Args...>>();
    auto* typed = dynamic_cast<TypedEntry<Args...>*>(slot.get());
    if (!typed) {
      throw EventException("Try to add not correct event " + std::to_string(id) + ". Current type is " +
                           slot->ShortTypeName() + ", adding type is " +
                           event_detail::ShortTypeName(typeid(CallBack<Args...>)) + ".");
    }
    typed->handlers.push_back(handler);
  }

  template <class... Args>
  void RemoveListener(int id, const CallBack<Args...>& handler) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    auto* typed = dynamic_cast<TypedEntry<Args...>*>(it->second.get());
    if (!typed) {
      throw EventException("Remove listener " + std::to_string(id) + "\" failed, Current type is " +
                           it->second->FullTypeName() + ", adding type is " +
                           event_detail::FullTypeName(typeid(CallBack<Args...>)) + ".");
    }
    auto& handlers = typed->handlers;
    // A delegate's removal takes the last occurrence.
    for (auto h = handlers.rbegin(); h != handlers.rend(); ++h) {
      if (*h == handler) {
        handlers.erase(std::next(h).base());
        break;
      }
    }
    if (handlers.empty()) listeners_.erase(it);
  }

  template <class... Args>
  void Send(int id, Args... args) {
    static_assert(sizeof...(Args) <= 3, "events take at most three arguments");
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    auto* typed = dynamic_cast<TypedEntry<Args...>*>(it->second.get());
    if (!typed) {
      throw EventException("TriggerEvent " + std::to_string(id) + " error: types of parameters are not match.");
    }
    // Handlers may add or remove listeners, even drop this id, while the send runs.
    auto snapshot = typed->handlers;
    for (auto& handler : snapshot) {
      if (handler.OwnerGone() || !handler) continue;
      engine::CatchAndLog([id] { return "EventCenter: a handler of event " + std::to_string(id); },
                          [&] { handler(args...); });
    }
  }

  const std::map<int, std::unique_ptr<Entry>>& Listeners() const { return listeners_; }
  void Clear() { listeners_.clear(); }

 private:
  template <class... Args>
  struct TypedEntry : Entry {
    std::vector<CallBack<Args...>> handlers;
    std::size_t Count() const override { return handlers.size(); }
    std::string ShortTypeName() const override { return event_detail::ShortTypeName(typeid(CallBack<Args...>)); }
    std::string FullTypeName() const override { return event_detail::FullTypeName(typeid(CallBack<Args...>)); }
  };

  std::map<int, std::unique_ptr<Entry>> listeners_;
};

// The process-wide event bus. Main thread only.
class EventCenter {
 public:
  template <class... Args>
  static void AddListener(int id, const CallBack<Args...>& handler) {
    Table().AddListener(id, handler);
  }
  template <class... Args>
  static void RemoveListener(int id, const CallBack<Args...>& handler) {
    Table().RemoveListener(id, handler);
  }
  template <class... Args>
  static void Send(int id, Args... args) {
    Table().Send(id, std::move(args)...);
  }
  static const std::map<int, std::unique_ptr<EventTable::Entry>>& Listeners() { return Table().Listeners(); }

 private:
  static EventTable& Table();
};

}  // namespace zemora

#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/attribution/AFConversionInfo.h"

namespace QOR {

// A multicast whose handler list is swapped whole with compare-and-swap, so
// that ad networks may add, remove and raise from their own threads. A raise
// reads the list once: a handler added meanwhile hears the next raise.
template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;
  // The identity of a handler for the add-once forms, as a delegate's target
  // and method are: the address of a function or of an owning object.
  using Key = const void*;

  Id Add(Handler handler) {
    Id id = next_id_.fetch_add(1) + 1;
    Edit([&](const List& old) -> std::optional<List> {
      List next = old;
      next.push_back({id, nullptr, handler});
      return next;
    });
    return id;
  }
  bool Remove(Id id) {
    return Edit([&](const List& old) -> std::optional<List> {
      return Without(old, [&](const Entry& e) { return e.id == id; });
    });
  }
  // Adds only when no handler of this key is in the list.
  bool AddOnce(Key key, Handler handler) {
    Id id = next_id_.fetch_add(1) + 1;
    return Edit([&](const List& old) -> std::optional<List> {
      for (const Entry& e : old) {
        if (e.key == key) return std::nullopt;
      }
      List next = old;
      next.push_back({id, key, handler});
      return next;
    });
  }
  // Removes the handler of this key only when it is there.
  bool RemoveOnce(Key key) {
    return Edit([&](const List& old) -> std::optional<List> {
      return Without(old, [&](const Entry& e) { return e.key == key; });
    });
  }

  // Each handler under catch-and-log; nothing when the list is empty.
  void Raise(Args... args) const {
    std::shared_ptr<const List> list = list_.load();
    if (!list) return;
    for (const Entry& e : *list) engine::CatchAndLog("SDK event handler", [&] { e.handler(args...); });
  }

  std::size_t Count() const {
    std::shared_ptr<const List> list = list_.load();
    return list ? list->size() : 0;
  }
  void Clear() { list_.store(nullptr); }

 private:
  struct Entry {
    Id id;
    Key key;
    Handler handler;
  };
  using List = std::vector<Entry>;

  template <class Match>
  static std::optional<List> Without(const List& old, Match match) {
    for (std::size_t i = 0; i < old.size(); ++i) {
      if (!match(old[i])) continue;
      List next = old;
      next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
      return next;
    }
    return std::nullopt;
  }

  // Retries until the list is still the one the edit was made from. An edit
  // that gives nothing changes nothing.
  template <class F>
  bool Edit(F make) {
    std::shared_ptr<const List> old = list_.load();
    for (;;) {
      static const List kEmpty;
      std::optional<List> next = make(old ? *old : kEmpty);
      if (!next) return false;
      auto replacement = next->empty() ? nullptr : std::make_shared<const List>(std::move(*next));
      if (list_.compare_exchange_weak(old, replacement)) return true;
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
  std::atomic<Id> next_id_{0};
};

// The add-once accessor of one event: adds a handler only when it is not in
// the list, removes it only when it is.
template <class... Args>
class OnceAccessor {
 public:
  explicit OnceAccessor(SdkEvent<Args...>& field) : field_(field) {}
  bool Add(typename SdkEvent<Args...>::Key key, typename SdkEvent<Args...>::Handler handler) {
    return field_.AddOnce(key, std::move(handler));
  }
  bool Remove(typename SdkEvent<Args...>::Key key) { return field_.RemoveOnce(key); }

 private:
  SdkEvent<Args...>& field_;
};

// The SDK's static event hub. The fields take plain adds and removes; three
// have an add-once accessor besides. Every field is cleared with each engine.
class Events {
 public:
  static SdkEvent<bool>& _onAdShowEvent();
  static SdkEvent<double>& _onRevenuePaid();
  static SdkEvent<const AFConversionInfo&>& _onConversionDataFinish();
  static SdkEvent<const std::string&>& _onFirebaseTokenReceived();
  static SdkEvent<const std::pair<std::string, std::string>&>& _onFirebaseReceivedKV();
  static SdkEvent<const std::string&, const std::string&>& _onFirebaseMessageReceived();
  // Raised once, by the SDK manager, when start-up has completed.
  static SdkEvent<>& _onLoginCompleted();

  static OnceAccessor<bool> onAdShowEvent() { return OnceAccessor<bool>(_onAdShowEvent()); }
  static OnceAccessor<const AFConversionInfo&> onConversionDataFinish() {
    return OnceAccessor<const AFConversionInfo&>(_onConversionDataFinish());
  }
  static OnceAccessor<> onInitCompleted() { return OnceAccessor<>(_onLoginCompleted()); }

  static void OnAdShow(bool show) { _onAdShowEvent().Raise(show); }
  static void OnRevenuePaid(double revenue) { _onRevenuePaid().Raise(revenue); }
  static void OnConversionDataFinish(const AFConversionInfo& data) { _onConversionDataFinish().Raise(data); }
  static void OnFirebaseTokenReceived(const std::string& token) { _onFirebaseTokenReceived().Raise(token); }
  static void OnFirebaseReceivedKV(const std::string& key, const std::string& value) {
    _onFirebaseReceivedKV().Raise(std::pair<std::string, std::string>(key, value));
  }
  static void OnFirebaseMessageReceived(const std::string& title, const std::string& body) {
    _onFirebaseMessageReceived().Raise(title, body);
  }
};

}  // namespace QOR

#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// A multicast in the manner of a C# event: handlers are called in the order
// they were added; each runs under catch-and-log so one bad handler does not
// stop the others. Handlers may add or remove handlers while it is invoked.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Add(Handler handler) {
    Id id = ++last_id_;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }
  Id operator+=(Handler handler) { return Add(std::move(handler)); }
  bool Remove(Id id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->id == id) {
        handlers_.erase(it);
        return true;
      }
    }
    return false;
  }
  void Clear() { handlers_.clear(); }
  std::size_t Count() const { return handlers_.size(); }
  bool Empty() const { return handlers_.empty(); }

  void Invoke(Args... args) const {
    auto snapshot = handlers_;  // handlers may edit the list they are called from
    for (auto& entry : snapshot) CatchAndLog("event handler", [&] { entry.handler(args...); });
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    Id id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  Id last_id_ = 0;
};

}  // namespace engine

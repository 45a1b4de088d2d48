#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// A vendor SDK's event: handlers are only ever added, and every handler
// hears every raise, in the order they were added. Main thread.
template <class... Args>
class VendorEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
  std::size_t Count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }
  // A handler added while raising hears the next raise.
  void Raise(Args... args) const {
    const std::vector<Handler> now = handlers_;
    for (const Handler& h : now) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine

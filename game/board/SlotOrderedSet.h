#pragma once
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zemora {

// A set that enumerates in slot order, as the board's hash set does: in
// insertion order until something is removed, after which a new member takes
// the most recently freed slot. Pairing, refill positions and saves depend on
// this order.
template <class T>
class SlotOrderedSet {
 public:
  // False when already a member.
  bool Add(const T& value) {
    if (index_.count(value)) return false;
    std::size_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      slots_[slot] = value;
    } else {
      slot = slots_.size();
      slots_.push_back(value);
    }
    index_.emplace(value, slot);
    return true;
  }

  bool Remove(const T& value) {
    auto it = index_.find(value);
    if (it == index_.end()) return false;
    slots_[it->second].reset();
    free_.push_back(it->second);
    index_.erase(it);
    return true;
  }

  bool Contains(const T& value) const { return index_.count(value) != 0; }
  std::size_t Count() const { return index_.size(); }
  bool Empty() const { return index_.empty(); }

  void Clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
  }

  // Calls f on every member in slot order. f must not change the set.
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& slot : slots_) {
      if (slot) f(*slot);
    }
  }

  std::vector<T> ToVector() const {
    std::vector<T> out;
    out.reserve(Count());
    ForEach([&](const T& v) { out.push_back(v); });
    return out;
  }

 private:
  std::vector<std::optional<T>> slots_;
  std::vector<std::size_t> free_;  // most recently freed last
  std::unordered_map<T, std::size_t> index_;
};

}  // namespace zemora

#pragma once
#include <cstddef>

namespace engine::testing {

// The most heap bytes held at once while this object lives, above what was
// held when it was made, counted on every thread. It counts through the
// address sanitizer's allocation hooks, so a build without them cannot
// measure: Available() is false there and tests skip.
class HeapPeak {
 public:
  HeapPeak();
  ~HeapPeak();
  HeapPeak(const HeapPeak&) = delete;
  HeapPeak& operator=(const HeapPeak&) = delete;

  static bool Available();
  std::size_t Peak() const;
};

}  // namespace engine::testing

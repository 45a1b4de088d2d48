/*
 * Keeps a running total of heap bytes and its highest value, fed by allocation hooks that do
 * nothing unless a HeapPeak is measuring. The counters belong to the whole process, so the
 * lifetimes of two objects must not overlap: the second would zero the first's figures.
 */
#include "tests/support/HeapPeak.h"

#include <atomic>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ZEMORA_HEAP_HOOKS 1
// The sanitizer's own interface; its header does not come with this compiler.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace engine::testing {
namespace {

std::atomic<bool> measuring{false};
// Signed, because freeing a block that was allocated before measuring began takes the total below
// zero.
std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> highest{0};

#if ZEMORA_HEAP_HOOKS
void OnMalloc(const volatile void*, std::size_t size) {
  if (!measuring.load(std::memory_order_relaxed)) return;
  const std::int64_t now = held.fetch_add(static_cast<std::int64_t>(size)) + static_cast<std::int64_t>(size);
  std::int64_t top = highest.load();
  // A failed exchange reloads top, so the loop ends once this total is stored or another thread
  // has stored one as high.
  while (now > top && !highest.compare_exchange_weak(top, now)) {
  }
}

void OnFree(const volatile void* p) {
  if (!measuring.load(std::memory_order_relaxed) || !p) return;
  held.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(p)));
}

// Hooks cannot be taken out again; they stay, idle, once installed.
bool InstallHooks() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  return installed;
}
#else
bool InstallHooks() { return false; }
#endif

}  // namespace

bool HeapPeak::Available() { return InstallHooks(); }

HeapPeak::HeapPeak() {
  if (!Available()) return;
  held = 0;
  highest = 0;
  // Set last, so that counting starts from zeroed counters.
  measuring = true;
}

HeapPeak::~HeapPeak() { measuring = false; }

std::size_t HeapPeak::Peak() const { return static_cast<std::size_t>(highest.load()); }

}  // namespace engine::testing

#include "engine/native/NativeThread.h"

#include "engine/core/PerEngine.h"
#include "engine/routine/VendorThread.h"

namespace engine {
namespace {

VendorThread& Worker() {
  // Stops with each engine, so that no task outlives the one it was posted in.
  static PerEngine<VendorThread> worker([](VendorThread& thread) { thread.Stop(); });
  return *worker;
}

// Set on the worker itself: bridge calls ask on every call, without the lock.
thread_local bool t_on_native_thread = false;

}  // namespace

void NativeThread::Post(std::function<void()> task) { PostAfter(0, std::move(task)); }

void NativeThread::PostAfter(int delayMs, std::function<void()> task) {
  if (!task) return;
  Worker().Post(delayMs, [task = std::move(task)] {
    t_on_native_thread = true;
    task();
  });
}

bool NativeThread::IsCurrent() { return t_on_native_thread; }

bool NativeThread::WaitIdle(std::chrono::milliseconds timeout) { return Worker().WaitIdle(timeout); }

void NativeThread::Shutdown() { Worker().Stop(); }

}  // namespace engine

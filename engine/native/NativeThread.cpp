#include "engine/native/NativeThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"

namespace engine {
namespace {

struct Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> tasks;
  std::thread thread;
  std::thread::id id;
  bool stopping = false;
  bool busy = false;
};

Worker& State() {
  // The thread stops with each engine, so that no task outlives the one it was posted in.
  static PerEngine<Worker> worker([](Worker&) { NativeThread::Shutdown(); });
  return *worker;
}

// Set on the worker itself: bridge calls ask on every call, without the lock.
thread_local bool t_on_native_thread = false;

void RunTask(std::function<void()>& task) { CatchAndLog("native thread task", task); }

void Loop() {
  t_on_native_thread = true;
  Worker& w = State();
  std::unique_lock lock(w.mutex);
  for (;;) {
    w.wake.wait(lock, [&] { return w.stopping || !w.tasks.empty(); });
    if (w.stopping) return;
    auto task = std::move(w.tasks.front());
    w.tasks.pop_front();
    w.busy = true;
    lock.unlock();
    RunTask(task);
    task = nullptr;  // captures go before the thread reports idle
    lock.lock();
    w.busy = false;
    if (w.tasks.empty()) w.idle.notify_all();
  }
}

}  // namespace

void NativeThread::Post(std::function<void()> task) {
  if (!task) return;
  Worker& w = State();
  std::lock_guard lock(w.mutex);
  if (!w.thread.joinable()) {
    w.stopping = false;
    w.thread = std::thread(Loop);
    w.id = w.thread.get_id();
  }
  w.tasks.push_back(std::move(task));
  w.wake.notify_one();
}

bool NativeThread::IsCurrent() { return t_on_native_thread; }

bool NativeThread::WaitIdle(std::chrono::milliseconds timeout) {
  Worker& w = State();
  std::unique_lock lock(w.mutex);
  return w.idle.wait_for(lock, timeout, [&] { return w.tasks.empty() && !w.busy; });
}

void NativeThread::Shutdown() {
  Worker& w = State();
  std::thread thread;
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(w.mutex);
    if (!w.thread.joinable()) return;
    w.stopping = true;
    thread = std::move(w.thread);
    dropped.swap(w.tasks);
    w.wake.notify_all();
  }
  thread.join();
  std::lock_guard lock(w.mutex);
  w.id = {};
  w.idle.notify_all();
}

}  // namespace engine

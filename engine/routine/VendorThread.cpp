#include "engine/routine/VendorThread.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<VendorThread*> threads;
};

// Never destroyed: stand-ins held in statics end after it otherwise.
Registry& Threads() {
  static auto* registry = new Registry;
  return *registry;
}

}  // namespace

VendorThread::VendorThread() {
  std::lock_guard lock(Threads().mutex);
  Threads().threads.push_back(this);
}

VendorThread::~VendorThread() {
  Stop();
  std::lock_guard lock(Threads().mutex);
  std::erase(Threads().threads, this);
}

bool VendorThread::WaitAllIdle(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<VendorThread*> threads;
  {
    std::lock_guard lock(Threads().mutex);
    threads = Threads().threads;
  }
  for (VendorThread* thread : threads) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (!thread->WaitIdle(std::max(left, std::chrono::milliseconds(0)))) return false;
  }
  return true;
}

void VendorThread::Post(int delay_ms, std::function<void()> task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  if (stopping_) return;  // posted while the thread is being stopped: dropped with the rest
  auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, delay_ms));
  tasks_.push_back({due, next_order_++, std::move(task)});
  if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  wake_.notify_all();
}

void VendorThread::Stop() {
  std::vector<Task> dropped;
  std::thread worker;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(tasks_);
    worker = std::move(thread_);
    wake_.notify_all();
  }
  if (worker.joinable()) worker.join();
  std::lock_guard lock(mutex_);
  stopping_ = false;
  idle_.notify_all();
}

bool VendorThread::WaitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, timeout, [this] { return tasks_.empty() && !running_task_; });
}

void VendorThread::Loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    auto first = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (first->due > std::chrono::steady_clock::now()) {
      // A copy: a Post while waiting may move the tasks, and the wait reads it again on waking.
      const auto due = first->due;
      wake_.wait_until(lock, due);
      continue;
    }
    std::function<void()> run = std::move(first->run);
    tasks_.erase(first);
    running_task_ = true;
    lock.unlock();
    CatchAndLog("vendor thread task", run);
    run = nullptr;  // captures go here, outside the lock
    lock.lock();
    running_task_ = false;
  }
}

}  // namespace engine

#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The thread a vendor stand-in answers on, as the real SDKs answer on their
// own threads. Tasks run one at a time, by due time and then in the order
// they were posted. The thread starts with the first task.
//
// While the engine runs a manual clock (headless runs, tests), delays count
// on that clock instead of the wall clock: a task is due at the engine's time
// of its post plus its delay, and runs once the main thread releases it, in
// each frame's Deliver phase before the main-thread queue. Releases go one
// task at a time over every vendor thread, by due time and then post order,
// each awaited (for a bounded wall time) before the next, so that what the
// threads hand to the main thread lands in the same order on every run.
class VendorThread {
 public:
  VendorThread();
  ~VendorThread();
  VendorThread(const VendorThread&) = delete;
  VendorThread& operator=(const VendorThread&) = delete;

  // Any thread.
  void Post(int delay_ms, std::function<void()> task);
  // Drops the tasks not yet run and joins; a later Post starts it again.
  // Not from a task.
  void Stop();
  // A bounded wait for tests: true once no task that is due is queued or
  // running. On a manual clock a call from the main thread first releases,
  // as a frame would, every task due by the engine's time (each release
  // waits for its task as a frame's does, whatever the timeout).
  bool WaitIdle(std::chrono::milliseconds timeout);
  // The same over every vendor thread that exists, within one timeout.
  static bool WaitAllIdle(std::chrono::milliseconds timeout);
  // Whether no vendor thread holds a task, due or not, queued or running.
  static bool AllIdle();

 private:
  struct Task {
    double due;  // seconds, on the engine's clock or the wall clock
    std::uint64_t order;
    bool on_engine_clock;
    bool released;
    std::function<void()> run;
  };
  friend class VendorTaskRelease;

  void Loop();
  std::vector<Task>::iterator NextToRun();
  bool NothingDueLocked() const;
  // Running a task, or holding one released to it.
  bool Busy() const;
  bool HasRun(std::uint64_t order) const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Task> tasks_;
  bool running_task_ = false;
  std::uint64_t running_order_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine

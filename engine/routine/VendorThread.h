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
  // A bounded wait for tests: true once nothing is queued or running.
  bool WaitIdle(std::chrono::milliseconds timeout);
  // The same over every vendor thread that exists, within one timeout.
  static bool WaitAllIdle(std::chrono::milliseconds timeout);

 private:
  struct Task {
    std::chrono::steady_clock::time_point due;
    std::uint64_t order;
    std::function<void()> run;
  };
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Task> tasks_;
  std::uint64_t next_order_ = 0;
  bool running_task_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine

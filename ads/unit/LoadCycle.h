#pragma once
#include <functional>
#include <memory>
#include <string>

namespace QOR {

// The loads of one ad unit: at most one outstanding and, after failures, one
// back-off wait of 2^min(6, n) seconds (2, 4 ... 64, then 64 s) before the
// next. A load that a show would start waits while either runs, so a unit
// never runs two cycles side by side. Main thread.
class LoadCycle {
 public:
  static constexpr int kMaxBackoffExponent = 6;

  // Neither a load outstanding nor a retry waiting.
  bool Idle() const { return !loading_ && !*retryWaiting_; }
  bool Loading() const { return loading_; }
  bool RetryWaiting() const { return *retryWaiting_; }
  int RetryCount() const { return retryCount_; }

  void Started() { loading_ = true; }
  void Loaded();
  // Counts the failure and, unless a retry waits already, runs retry once
  // the back-off has passed. logName opens the log line.
  void Failed(const std::string& logName, std::function<void()> retry);

 private:
  bool loading_ = false;
  int retryCount_ = 0;
  // Shared with the wait, which outlives no unit: it checks this first.
  std::shared_ptr<bool> retryWaiting_ = std::make_shared<bool>(false);
};

}  // namespace QOR

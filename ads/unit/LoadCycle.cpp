/*
 * Tracks whether a load is outstanding and spaces out failures with a growing wait before the
 * caller's retry runs.
 */
#include "ads/unit/LoadCycle.h"

#include <algorithm>

#include "engine/routine/DelayAsync.h"
#include "sdk/QORLog.h"

namespace QOR {

void LoadCycle::Loaded() {
  loading_ = false;
  retryCount_ = 0;
}

void LoadCycle::Failed(const std::string& logName, std::function<void()> retry) {
  loading_ = false;
  retryCount_ += 1;
  // The failure still counts, so the next wait is longer.
  if (*retryWaiting_) {
    QORLog::Info(logName + "load failed while a retry waits; no second wait");
    return;
  }
  const int seconds = 1 << std::min(kMaxBackoffExponent, retryCount_);
  QORLog::Info(logName + "retrying in " + std::to_string(seconds) + " s");
  *retryWaiting_ = true;
  engine::DelayAsync(seconds * 1000, [waiting = std::weak_ptr<bool>(retryWaiting_), retry = std::move(retry)] {
    auto flag = waiting.lock();
    if (!flag) return;
    *flag = false;
    // The flag is already down, so a retry failing at once can start a new wait.
    if (retry) retry();
  });
}

}  // namespace QOR

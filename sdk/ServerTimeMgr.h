#pragma once
#include <string_view>

#include "sdk/util/DateTime.h"

namespace QOR {

// The server-corrected clock: the server's date-time of the login answer
// plus the real time elapsed since it arrived (immune to device clock edits).
class ServerTimeMgr {
 public:
  static constexpr DateTime Epoch = kEpoch;
  // All zero with every engine.
  static double& serverSeconds();  // 0: not synchronised
  static double& anchor();         // real time since start-up at the last set
  static int& serverDay();
  static int& serverMinute();

  // "yyyy-MM-dd HH:mm:ss", no zone. Text of another form logs an error and
  // leaves the clock as it was.
  static void SetServerTime(std::string_view serverDateTime);
  // 0 until synchronised; then server seconds plus elapsed, with the fraction.
  static double GetRealTimeStamp();
  // Epoch + server seconds + whole elapsed seconds (1970 + uptime before sync).
  static DateTime GetRealDateTime();
  // Epoch plus a decimal number of seconds; the Epoch (and an error) for bad text.
  static DateTime SecondsToDateTime(std::string_view seconds);
};

}  // namespace QOR

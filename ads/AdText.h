#pragma once
#include <functional>
#include <memory>
#include <string>

namespace QOR {

struct QORUserInfo;

// Texts and facts the ad layer shares between its counters and events.
class AdText {
 public:
  // 15 significant digits, trailing zeros trimmed, "." as separator, no
  // exponent for ordinary prices ("0.5", "12", "0.000123").
  static std::string Number(double value);
  // Today's date on the server-corrected clock, "yyyy-MM-dd".
  static std::string Today();
  // The user's active day; 0 while there is no user record.
  static int ActiveDays();
  // Replaces the user record as the source of the active day (tests); an
  // empty function restores it. Reset with every engine.
  static void SetActiveDaysSource(std::function<int()> source);
  // Where the user record comes from; start-up hands it in.
  static inline std::function<std::shared_ptr<QORUserInfo>()> UserSource;
};

}  // namespace QOR

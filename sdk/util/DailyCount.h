#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "sdk/util/DateTime.h"

namespace QOR {

// A count kept for one day in the settings store as "<day stamp>|<count>".
// The stamp is the platform's default date-and-time text of the day's
// midnight ("01/04/2027 00:00:00"); a stamp written as "2027-01-04", as
// earlier versions wrote some counters, reads as the same day.
class DailyCount {
 public:
  // The day of now.
  explicit DailyCount(DateTime now);

  const std::string& Stamp() const { return stamp_; }
  // "<stamp>|<count>".
  std::string Entry(int count) const;
  // The count of a stored entry of this day: the text after the first "|",
  // up to the next one, read as an integer. Nothing when the entry is of
  // another day, has no "|" or holds no integer there.
  std::optional<int> CountIn(std::string_view entry) const;

 private:
  std::string stamp_;
  std::string isoDay_;
};

}  // namespace QOR

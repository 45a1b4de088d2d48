/*
 * Converts between zone-less date-times and their fixed 19-character text, and reads the local
 * clock into the same type.
 */
#include "sdk/util/DateTime.h"

#include <fmt/format.h>

#include <ctime>

namespace QOR {
namespace {

// The caller must have checked that at + n lies within text. Signs and blanks are refused, unlike
// in the usual number parsers.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t n, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

}  // namespace

std::string FormatDateTime(DateTime t) {
  using namespace std::chrono;
  // floor rather than a cast, so that times before 1970 fall on the right day with a positive time
  // of day.
  auto day = floor<days>(t);
  year_month_day ymd{day};
  hh_mm_ss<seconds> hms{floor<seconds>(t - day)};
  return fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), static_cast<int>(hms.seconds().count()));
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  using namespace std::chrono;
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  int y, mo, d, h, mi, s;
  if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, mo) || !ReadDigits(text, 8, 2, d) ||
      !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s)) {
    return std::nullopt;
  }
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() refuses dates such as 30 February. A seconds value of 60 is refused too.
  if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return DateTime{sys_days{ymd}} + hours{h} + minutes{mi} + seconds{s};
}

DateTime LocalNow() {
  using namespace std::chrono;
  auto now = time_point_cast<microseconds>(system_clock::now());
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The UTC offset goes into the value itself: 12:00 UTC at an offset of 28800 seconds is stored
  // as 20:00.
  return DateTime{now.time_since_epoch()} + seconds{local.tm_gmtoff};
}

}  // namespace QOR

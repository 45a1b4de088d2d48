/*
 * Turns a date-time into two spellings of its day, writes counts under the first and accepts
 * entries under either.
 */
#include "sdk/util/DailyCount.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/text/NumberParse.h"

namespace QOR {

DailyCount::DailyCount(DateTime now) {
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(now)};
  const int y = static_cast<int>(day.year());
  const unsigned m = static_cast<unsigned>(day.month());
  const unsigned d = static_cast<unsigned>(day.day());
  // Month first: 4 January 2027 becomes "01/04/2027 00:00:00". The hour is fixed text, so all
  // moments of a day share one stamp.
  stamp_ = fmt::format("{:02d}/{:02d}/{:04d} 00:00:00", m, d, y);
  isoDay_ = fmt::format("{:04d}-{:02d}-{:02d}", y, m, d);
}

std::string DailyCount::Entry(int count) const { return stamp_ + "|" + std::to_string(count); }

std::optional<int> DailyCount::CountIn(std::string_view entry) const {
  const std::size_t bar = entry.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  const std::string_view day = entry.substr(0, bar);
  if (day != stamp_ && day != isoDay_) return std::nullopt;
  std::string_view count = entry.substr(bar + 1);
  // Without a second bar find gives npos and the whole rest stays; "3|x" is cut to "3".
  count = count.substr(0, count.find('|'));
  int value = 0;
  if (!engine::TryParseInt(count, value)) return std::nullopt;
  return value;
}

}  // namespace QOR

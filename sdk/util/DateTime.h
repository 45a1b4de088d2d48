#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace QOR {

// A calendar date-time without a zone, as the SDK's server and epoch
// arithmetic use it: no zone conversion is ever applied to it implicitly.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;
inline constexpr DateTime kEpoch{};  // 1970-01-01 00:00:00

// "yyyy-MM-dd HH:mm:ss", invariant, fraction dropped.
std::string FormatDateTime(DateTime t);
// The exact "yyyy-MM-dd HH:mm:ss" form and a real calendar date, or nothing.
std::optional<DateTime> ParseDateTime(std::string_view text);

// The local wall clock now, written as a zone-less date-time.
DateTime LocalNow();

}  // namespace QOR

/*
 * Reads a limit from JSON and answers two separate questions about it: whether the user's country
 * matches, and whether the open counts are still below their caps. The caller supplies the counts,
 * as nothing is counted here. Each refusal is logged with the id it concerns.
 */
#include "ads/AdLimit.h"

#include <chrono>
#include <exception>

#include "sdk/QORLog.h"
#include "sdk/ServerTimeMgr.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

// Equal lengths turn the substring test into equality. Without that check "US" would match "RUS".
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StringCategory::ContainsIgnoreCase(a, b);
}

// Subtracting the start of the day leaves the time since midnight, and the cast drops the minutes:
// 17:45 gives 17. The range is 0 to 23.
int ServerHour() {
  DateTime now = ServerTimeMgr::GetRealDateTime();
  auto sinceMidnight = now - std::chrono::floor<std::chrono::days>(now);
  return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(sinceMidnight).count());
}

}  // namespace

// "9#12&18#22" becomes {9, 12} and {18, 22}. An empty text keeps the windows already there; any
// other text replaces them, even if every group turns out to be malformed.
void AdLimit::SetHourWindows(std::string_view text) {
  if (text.empty()) return;
  hourWindows.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('&', start);
    std::string_view group = text.substr(start, end == std::string_view::npos ? end : end - start);
    try {
      std::vector<int> numbers = StringCategory::SplitToIntArray(group, '#');
      // CheckLimit reads the first two numbers without a size check, so shorter groups must not
      // get in.
      if (numbers.size() < 2) throw std::invalid_argument("a start and an end hour expected");
      hourWindows.push_back(std::move(numbers));
    } catch (const std::exception& e) {
      QORLog::Error("[AdLimit] hour window \"" + std::string(group) + "\" skipped: " + e.what());
    }
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

bool AdLimit::MatchesCountry(const std::string& id, const std::string& userCountry) const {
  if (country.empty() || EqualsIgnoreCase(country, userCountry)) return true;
  QORLog::Info("[AdLimit] " + id + " country " + userCountry + " is not " + country);
  return false;
}

bool AdLimit::CheckLimit(const std::string& id, int dailyOpens, int totalOpens) const {
  if (maxDailyOpens == -1 && maxTotalOpens == -1) return true;
  // A cap of -1 means none. The count is of opens already made, so with a cap of 3 a count of 2
  // passes and 3 is refused.
  if (maxDailyOpens != -1 && dailyOpens >= maxDailyOpens) {
    QORLog::Info("[AdLimit] " + id + " opened " + std::to_string(dailyOpens) + " times today, cap " +
                 std::to_string(maxDailyOpens));
    return false;
  }
  if (maxTotalOpens != -1 && totalOpens >= maxTotalOpens) {
    QORLog::Info("[AdLimit] " + id + " opened " + std::to_string(totalOpens) + " times, cap " +
                 std::to_string(maxTotalOpens));
    return false;
  }
  const int hour = ServerHour();
  for (const std::vector<int>& window : hourWindows) {
    if (window[0] <= hour && hour < window[1]) return true;
  }
  QORLog::Info("[AdLimit] " + id + " opened " + std::to_string(dailyOpens) + " times today, hour " +
               std::to_string(hour) + " outside " + Json(hourWindows).dump());
  return true;
}

void from_json(const Json& j, AdLimit& r) {
  if (!j.is_object()) throw std::invalid_argument("a limit is not an object");
  ReadMember(j, "country", r.country);
  // The windows arrive as one text. If it stays empty, SetHourWindows leaves those of r unchanged.
  std::string windows;
  ReadMember(j, "hourWindows", windows);
  r.SetHourWindows(windows);
  ReadMember(j, "maxDailyOpens", r.maxDailyOpens);
  ReadMember(j, "maxTotalOpens", r.maxTotalOpens);
}

}  // namespace QOR

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sdk/http/HttpRecords.h"

namespace QOR {

// The open limits of one H5 item for one country. The hour windows only
// shape the log: an open outside every window is still allowed.
struct AdLimit {
  std::string country;
  std::vector<std::vector<int>> hourWindows;
  int maxDailyOpens = -1;
  int maxTotalOpens = -1;

  // "start#end&start#end". Empty text leaves the windows as they are; a
  // group that is not at least two integers is logged and skipped.
  void SetHourWindows(std::string_view text);
  bool MatchesCountry(const std::string& id, const std::string& userCountry) const;
  // The item's open counts are kept by the H5 waterfall, which passes them.
  bool CheckLimit(const std::string& id, int dailyOpens, int totalOpens) const;
};

void from_json(const Json& j, AdLimit& r);

}  // namespace QOR

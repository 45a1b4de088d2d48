#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sdk/http/HttpRecords.h"

namespace QOR {

// The pacing rules of one ad unit, as the strategy service sends them. The
// JSON member names are the field names; missing members keep the defaults.
struct ThrottleConfig {
  double floorPrice = 0;
  std::string openUnitId;
  std::string appId;
  std::string videoUnitId;
  std::string insUnitId;
  std::string bannerUnitId;
  std::string allowedScenes;
  std::string blockedMediaSources;
  std::vector<std::string> networkNames;
  std::string bigoExtra;
  std::string network;
  int ctrMinShows = 0;
  int ctrMaxPercent = 0;
  int multiClickMaxAds = 0;
  int multiClickThreshold = 0;
  int maxDailyShows = 0;
  int networkCheck = 0;
  bool exempt = false;
  int tempInt = 0;

  // "shows#percent" and "ads#clicks". A text that is not two integers is
  // logged and leaves both fields as they were.
  void SetClickRateRule(std::string_view pair);
  void SetMultiClickRule(std::string_view pair);
};

void to_json(Json& j, const ThrottleConfig& c);
// A member of the wrong type throws.
void from_json(const Json& j, ThrottleConfig& c);

}  // namespace QOR

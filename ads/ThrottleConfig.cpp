/*
 * Turns a unit's rules into JSON and back, and parses the two rules that arrive as number pairs.
 * Both setters go through ReadPair, which reports a bad text in the log, whereas from_json throws
 * to its caller. The two JSON functions list the same members, so a new field has to be added to
 * both to survive a round trip.
 */
#include "ads/ThrottleConfig.h"

#include <exception>

#include "sdk/QORLog.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

// The outputs are written only after the whole text has been split and counted, so a failure
// cannot change just one of them. The result tells whether they were set.
bool ReadPair(std::string_view pair, int& first, int& second) {
  try {
    std::vector<int> numbers = StringCategory::SplitToIntArray(pair, '#');
    if (numbers.size() != 2) throw std::invalid_argument("two numbers expected");
    first = numbers[0];
    second = numbers[1];
    return true;
  } catch (const std::exception& e) {
    QORLog::Error("[AdThrottle] bad rule pair \"" + std::string(pair) + "\": " + e.what());
    return false;
  }
}

}  // namespace

// "20#30" sets ctrMinShows to 20 and ctrMaxPercent to 30.
void ThrottleConfig::SetClickRateRule(std::string_view pair) { ReadPair(pair, ctrMinShows, ctrMaxPercent); }
// The ad count comes first: "2#3" blocks once two ads have drawn at least three clicks each.
void ThrottleConfig::SetMultiClickRule(std::string_view pair) { ReadPair(pair, multiClickMaxAds, multiClickThreshold); }

void to_json(Json& j, const ThrottleConfig& c) {
  // The assignment replaces whatever j held before.
  j = Json{{"floorPrice", c.floorPrice},
           {"openUnitId", c.openUnitId},
           {"appId", c.appId},
           {"videoUnitId", c.videoUnitId},
           {"insUnitId", c.insUnitId},
           {"bannerUnitId", c.bannerUnitId},
           {"allowedScenes", c.allowedScenes},
           {"blockedMediaSources", c.blockedMediaSources},
           {"networkNames", c.networkNames},
           {"bigoExtra", c.bigoExtra},
           {"network", c.network},
           {"ctrMinShows", c.ctrMinShows},
           {"ctrMaxPercent", c.ctrMaxPercent},
           {"multiClickMaxAds", c.multiClickMaxAds},
           {"multiClickThreshold", c.multiClickThreshold},
           {"maxDailyShows", c.maxDailyShows},
           {"networkCheck", c.networkCheck},
           {"exempt", c.exempt},
           {"tempInt", c.tempInt}};
}

void from_json(const Json& j, ThrottleConfig& c) {
  // Checked first, so a list or a bare value is refused before c is touched. A throw from a later
  // member leaves the members read before it already changed.
  if (!j.is_object()) throw std::invalid_argument("a throttle configuration is not an object");
  ReadMember(j, "floorPrice", c.floorPrice);
  ReadMember(j, "openUnitId", c.openUnitId);
  ReadMember(j, "appId", c.appId);
  ReadMember(j, "videoUnitId", c.videoUnitId);
  ReadMember(j, "insUnitId", c.insUnitId);
  ReadMember(j, "bannerUnitId", c.bannerUnitId);
  ReadMember(j, "allowedScenes", c.allowedScenes);
  ReadMember(j, "blockedMediaSources", c.blockedMediaSources);
  ReadMember(j, "networkNames", c.networkNames);
  ReadMember(j, "bigoExtra", c.bigoExtra);
  ReadMember(j, "network", c.network);
  ReadMember(j, "ctrMinShows", c.ctrMinShows);
  ReadMember(j, "ctrMaxPercent", c.ctrMaxPercent);
  ReadMember(j, "multiClickMaxAds", c.multiClickMaxAds);
  ReadMember(j, "multiClickThreshold", c.multiClickThreshold);
  ReadMember(j, "maxDailyShows", c.maxDailyShows);
  ReadMember(j, "networkCheck", c.networkCheck);
  ReadMember(j, "exempt", c.exempt);
  ReadMember(j, "tempInt", c.tempInt);
}

}  // namespace QOR

/*
 * Weighs one unit's rules against its stored counters and keeps those counters up to date. The
 * increment methods and RecordValue write to PlayerPrefs, and IsThrottled reads the numbers back
 * on its next call. No count is held in the object, so the stored values are the only state, and
 * both sides must build their names through Key.
 */
#include "ads/AdThrottle.h"

#include <exception>

#include "ads/AdText.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/QORLog.h"
#include "sdk/attribution/QORAppsflyerAdapter.h"
#include "sdk/util/StringCategory.h"

namespace QOR {

// keyPrefix_ must stay declared before config_ in the class: members are initialised in
// declaration order, and the ids have to be read before config is moved from.
AdThrottle::AdThrottle(ThrottleConfig config)
    : keyPrefix_(config.videoUnitId + config.insUnitId), config_(std::move(config)) {}

// Ids "v1" and "i1" on active day 3 give "v1i1_shows_3" for the show counter. The day is asked for
// on each call, so a long-lived object moves to new counters by itself.
std::string AdThrottle::Key(std::string_view suffix) const {
  return keyPrefix_ + std::string(suffix) + std::to_string(AdText::ActiveDays());
}

// The first rule that matches blocks and logs its reason; exempt is tested before them all.
bool AdThrottle::IsThrottled(std::string_view scene) const {
  const ThrottleConfig& c = config_;
  const std::string unit = "[AdThrottle] " + c.videoUnitId + " ";
  if (c.exempt) return false;
  if (!c.allowedScenes.empty() && !scene.empty() && !StringCategory::ContainsIgnoreCase(c.allowedScenes, scene)) {
    QORLog::Info(unit + "scene " + std::string(scene) + " not in " + c.allowedScenes);
    return true;
  }
  const int shows = GetShowCount();
  // A negative limit switches this rule off, while 0 blocks before the first show.
  if (c.maxDailyShows >= 0 && shows >= c.maxDailyShows) {
    QORLog::Info(unit + "daily shows " + std::to_string(shows) + " >= " + std::to_string(c.maxDailyShows));
    return true;
  }
  if (!c.blockedMediaSources.empty()) {
    const std::string& source = QORAppsflyerAdapter::conversionInfo().source;
    if (StringCategory::ContainsIgnoreCase(c.blockedMediaSources, source)) {
      QORLog::Info(unit + "media source \"" + source + "\" blocked by " + c.blockedMediaSources);
      return true;
    }
  }
  const int clicks = GetHitCount();
  // Single precision on purpose: the service's limits were set against it.
  // 0 of 0 is not a number and compares false, so it never blocks.
  const float percent = static_cast<float>(clicks) / static_cast<float>(shows) * 100.0f;
  // With limits of 20 shows and 25 percent, 5 clicks in 20 shows block, while 5 in 19 pass this
  // rule for want of shows.
  if (shows >= c.ctrMinShows && percent >= static_cast<float>(c.ctrMaxPercent)) {
    QORLog::Info(unit + "click rate " + std::to_string(clicks) + "/" + std::to_string(shows) +
                 " >= " + std::to_string(c.ctrMaxPercent) + "%");
    return true;
  }
  int multiClicked = 0;
  for (int value : LoadValueList()) {
    if (value >= c.multiClickThreshold) ++multiClicked;
  }
  // With a threshold of 3, the list 2, 3, 5 counts two ads: a limit of 2 blocks, a limit of 3 does
  // not. A limit of 0 blocks even on an empty list.
  if (multiClicked < c.multiClickMaxAds) return false;
  QORLog::Info(unit + "multi-clicked ads " + std::to_string(multiClicked) +
               " >= " + std::to_string(c.multiClickMaxAds));
  return true;
}

bool AdThrottle::MatchesNetworkName(std::string_view name) const {
  if (name.empty()) return false;
  for (const std::string& entry : config_.networkNames) {
    if (StringCategory::ContainsIgnoreCase(name, entry)) return true;
  }
  return false;
}

void AdThrottle::IncrementShowCount() { engine::PlayerPrefs::SetInt(Key(kShowSuffix), GetShowCount() + 1); }
void AdThrottle::IncrementHitCount() { engine::PlayerPrefs::SetInt(Key(kHitSuffix), GetHitCount() + 1); }
int AdThrottle::GetShowCount() const { return engine::PlayerPrefs::GetInt(Key(kShowSuffix), 0); }
int AdThrottle::GetHitCount() const { return engine::PlayerPrefs::GetInt(Key(kHitSuffix), 0); }

void AdThrottle::RecordValue(std::string_view network, int clicks) {
  // Each ad adds its own entry instead of a running total, because IsThrottled compares the clicks
  // of single ads with the threshold.
  if (clicks <= 0 || !MatchesNetworkName(network)) return;
  std::vector<int> values = LoadValueList();
  values.push_back(clicks);
  SaveValueList(values);
  QORLog::Info("[AdThrottle] " + config_.videoUnitId + " ad clicked " + std::to_string(clicks) + " times");
}

std::vector<int> AdThrottle::LoadValueList() const {
  std::string text = engine::PlayerPrefs::GetString(Key(kMultiClickSuffix), "");
  if (text.empty()) return {};
  try {
    return Json::parse(text).get<std::vector<int>>();
  } catch (const std::exception& e) {
    QORLog::Error("[AdThrottle] unreadable multi-click list \"" + text + "\": " + e.what());
    // An unreadable list counts as empty, so the next RecordValue overwrites it with a fresh one.
    return {};
  }
}

void AdThrottle::SaveValueList(const std::vector<int>& values) {
  engine::PlayerPrefs::SetString(Key(kMultiClickSuffix), Json(values).dump());
}

}  // namespace QOR

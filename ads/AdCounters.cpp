/*
 * Keeps the ad counters in PlayerPrefs and reads them back on each use, so no copy in memory can
 * go stale. Impressions are plain integers, with the two totals also reported as they are stored;
 * the substitute counts are texts that carry their day, read and written through DailyCount.
 */
#include "ads/AdCounters.h"

#include <string>

#include "ads/AdText.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "sdk/ServerTimeMgr.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/util/DailyCount.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

// set_ShowCount(5) stores 5, then sends "ad_show_5" with ad_type "all" and count "5". Storing the
// same value again reports it again.
void StoreAndReport(std::string_view key, int value, std::string_view pattern, std::string_view adType) {
  engine::PlayerPrefs::SetInt(K(key), value);
  StringDictionary values;
  values[K(AdCounters::kAdTypeKey)] = K(adType);
  values[K(AdCounters::kCountKey)] = std::to_string(value);
  Analytics::AFTrack(engine::Format(pattern, value), &values);
}

// Today's count; a stale day, or a text that is not "<day>|<count>", reads
// as 0 and is rewritten for today.
int ReadSubstitutes(std::string_view key, const DailyCount& today) {
  if (auto count = today.CountIn(engine::PlayerPrefs::GetString(K(key), ""))) return *count;
  engine::PlayerPrefs::SetString(K(key), today.Entry(0));
  return 0;
}

DailyCount Today() { return DailyCount(ServerTimeMgr::GetRealDateTime()); }

void RaiseSubstitutes(std::string_view key) {
  // The day is taken once, so reading and writing agree even across midnight. A count of 2 for
  // today becomes 3; a stale entry becomes 1.
  const DailyCount today = Today();
  engine::PlayerPrefs::SetString(K(key), today.Entry(ReadSubstitutes(key, today) + 1));
}

// On active day 7 the key is "Ad_DailyShowCount_7". The next day's key has no value yet and reads
// as 0, so no reset is needed.
std::string DailyKey() { return K(AdCounters::kDailyShowCountPrefix) + std::to_string(AdText::ActiveDays()); }

}  // namespace

int AdCounters::ShowCount() { return engine::PlayerPrefs::GetInt(K(kShowCountKey), 0); }
void AdCounters::set_ShowCount(int value) { StoreAndReport(kShowCountKey, value, kShowCountEvent, "all"); }
int AdCounters::RewardShowCount() { return engine::PlayerPrefs::GetInt(K(kRewardShowCountKey), 0); }
void AdCounters::set_RewardShowCount(int value) {
  StoreAndReport(kRewardShowCountKey, value, kRewardShowCountEvent, "reward");
}
int AdCounters::DailyShowCount() { return engine::PlayerPrefs::GetInt(DailyKey(), 0); }
void AdCounters::set_DailyShowCount(int value) { engine::PlayerPrefs::SetInt(DailyKey(), value); }

void AdCounters::CountImpression(bool rewarded) {
  set_DailyShowCount(DailyShowCount() + 1);
  set_ShowCount(ShowCount() + 1);
  if (rewarded) set_RewardShowCount(RewardShowCount() + 1);
}

// This getter can write: a stale or malformed entry is replaced with a zero for today.
int AdCounters::GetInterstitialSubstituteCount() { return ReadSubstitutes(kInterstitialSubstituteKey, Today()); }
void AdCounters::RaiseInterstitialSubstituteCount() { RaiseSubstitutes(kInterstitialSubstituteKey); }
int AdCounters::GetOpenAdSubstituteCount() { return ReadSubstitutes(kOpenAdSubstituteKey, Today()); }
void AdCounters::RaiseOpenAdSubstituteCount() { RaiseSubstitutes(kOpenAdSubstituteKey); }

}  // namespace QOR

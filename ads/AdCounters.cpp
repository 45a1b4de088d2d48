#include "ads/AdCounters.h"

#include <charconv>
#include <string>

#include "ads/AdText.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

void StoreAndReport(std::string_view key, int value, std::string_view pattern, std::string_view adType) {
  engine::PlayerPrefs::SetInt(K(key), value);
  StringDictionary values;
  values[K(AdCounters::kAdTypeKey)] = K(adType);
  values[K(AdCounters::kCountKey)] = std::to_string(value);
  Analytics::AFTrack(engine::Format(pattern, value), &values);
}

// Today's count; a stale day, or a text that is not "<day>|<count>", reads
// as 0 and is rewritten for today.
int ReadSubstitutes(std::string_view key) {
  const std::string today = AdText::Today();
  const std::string stored = engine::PlayerPrefs::GetString(K(key), "");
  const std::size_t bar = stored.find('|');
  if (bar != std::string::npos && stored.compare(0, bar, today) == 0) {
    int count = 0;
    const char* begin = stored.data() + bar + 1;
    const char* end = stored.data() + stored.size();
    auto [ptr, ec] = std::from_chars(begin, end, count);
    if (ec == std::errc{} && ptr == end && begin != end) return count;
  }
  engine::PlayerPrefs::SetString(K(key), today + "|0");
  return 0;
}

void RaiseSubstitutes(std::string_view key) {
  const int count = ReadSubstitutes(key);
  engine::PlayerPrefs::SetString(K(key), AdText::Today() + "|" + std::to_string(count + 1));
}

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

int AdCounters::GetInterstitialSubstituteCount() { return ReadSubstitutes(kInterstitialSubstituteKey); }
void AdCounters::RaiseInterstitialSubstituteCount() { RaiseSubstitutes(kInterstitialSubstituteKey); }
int AdCounters::GetOpenAdSubstituteCount() { return ReadSubstitutes(kOpenAdSubstituteKey); }
void AdCounters::RaiseOpenAdSubstituteCount() { RaiseSubstitutes(kOpenAdSubstituteKey); }

}  // namespace QOR

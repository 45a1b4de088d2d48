#pragma once
#include <string_view>

namespace QOR {

// The ad layer's counters in the settings store: impressions (the first two
// also reported to attribution as they are stored) and the daily counts of
// ads shown in place of another format (DailyCount, on the server clock).
class AdCounters {
 public:
  static constexpr std::string_view kShowCountKey = "Ad_ShowCount";
  static constexpr std::string_view kRewardShowCountKey = "Ad_RewardShowCount";
  static constexpr std::string_view kDailyShowCountPrefix = "Ad_DailyShowCount_";
  static constexpr std::string_view kInterstitialSubstituteKey = "Ad_InterstitialSubstitute";
  static constexpr std::string_view kOpenAdSubstituteKey = "Ad_OpenAdSubstitute";
  static constexpr std::string_view kShowCountEvent = "ad_show_{0}";
  static constexpr std::string_view kRewardShowCountEvent = "ad_reward_show_{0}";
  static constexpr std::string_view kAdTypeKey = "ad_type";
  static constexpr std::string_view kCountKey = "count";

  static int ShowCount();
  static void set_ShowCount(int value);
  static int RewardShowCount();
  static void set_RewardShowCount(int value);
  // Under the user's current active day.
  static int DailyShowCount();
  static void set_DailyShowCount(int value);

  // One full-screen impression: daily and total, and rewarded when it was.
  static void CountImpression(bool rewarded);

  static int GetInterstitialSubstituteCount();
  static void RaiseInterstitialSubstituteCount();
  static int GetOpenAdSubstituteCount();
  static void RaiseOpenAdSubstituteCount();
};

}  // namespace QOR

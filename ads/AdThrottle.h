#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ads/ThrottleConfig.h"

namespace QOR {

// Decides whether one ad unit may load or serve, from its rules and its
// per-day counters in the settings store. Counters are named by the unit id
// pair, a counter suffix and the user's active day, so two units with the
// same pair share them and a new active day starts from zero.
class AdThrottle {
 public:
  static constexpr std::string_view kShowSuffix = "_shows_";
  static constexpr std::string_view kHitSuffix = "_clicks_";
  static constexpr std::string_view kMultiClickSuffix = "_multiclicks_";

  explicit AdThrottle(ThrottleConfig config);

  const ThrottleConfig& Config() const { return config_; }
  // The scene may be empty: then the scene rule does not apply.
  bool IsThrottled(std::string_view scene) const;
  bool MatchesNetworkName(std::string_view name) const;

  void IncrementShowCount();
  void IncrementHitCount();
  int GetShowCount() const;
  int GetHitCount() const;

  // The clicks on a closing ad, kept when the ad was clicked and its
  // network is counted.
  void RecordValue(std::string_view network, int clicks);
  std::vector<int> LoadValueList() const;
  void SaveValueList(const std::vector<int>& values);

 private:
  std::string Key(std::string_view suffix) const;

  std::string keyPrefix_;
  ThrottleConfig config_;
};

}  // namespace QOR

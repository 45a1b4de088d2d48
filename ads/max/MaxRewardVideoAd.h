#pragma once
#include <string_view>

#include "ads/max/MaxFullscreenAd.h"

namespace QOR {

// A MAX rewarded unit. It pays only when the network reported the reward,
// once per show: a reward that comes within kLateRewardMs after the close
// still pays; a close without one ends the show with kNotRewarded.
class MaxRewardVideoAd : public MaxFullscreenAd, public iRewarVideoAd {
 public:
  static constexpr std::string_view kUnitType = "max_rewarded";
  static constexpr std::string_view kRewardEvent = "af_ad_rewarded";
  static constexpr std::string_view kRewardCountKey = "Max_RewardCount";
  static constexpr int kLateRewardMs = 1000;

  MaxRewardVideoAd() : MaxFullscreenAd(Format::Rewarded, std::string(kUnitType)) {}

  void Init(const ThrottleConfig& config) override;
  void Show(const std::string& scene, ADDelegate onReward, ADDelegate onFail, ADDelegate onHide) override;

 private:
  void HandleLoaded(const engine::MaxAdInfo& info) override;
  void HandleLoadFailed(const engine::MaxErrorInfo& error) override;
  void HandleDisplayFailed(const engine::MaxErrorInfo& error, const engine::MaxAdInfo& info) override;
  void HandleDisplayed(const engine::MaxAdInfo& info) override;
  void HandleClicked(const engine::MaxAdInfo& info) override;
  void HandleHidden(const engine::MaxAdInfo& info) override;
  void HandleReward(const engine::MaxReward& reward, const engine::MaxAdInfo& info) override;
  void Pay();

  bool Rewarded = false;
  bool paid_ = false;
  bool awaitingLateReward_ = false;
};

}  // namespace QOR

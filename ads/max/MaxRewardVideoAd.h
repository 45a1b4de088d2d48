#pragma once
#include <memory>
#include <string_view>

#include "ads/max/MaxFullscreenAd.h"
#include "ads/unit/RewardedRequest.h"

namespace QOR {

// A MAX rewarded unit. It pays only when the network reported the reward,
// once per show (RewardedRequest); a new show first ends the one before.
class MaxRewardVideoAd : public MaxFullscreenAd, public iRewarVideoAd {
 public:
  static constexpr std::string_view kUnitType = "max_rewarded";
  static constexpr std::string_view kRewardEvent = "af_ad_rewarded";
  static constexpr std::string_view kRewardCountKey = "Max_RewardCount";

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
  std::shared_ptr<RewardedRequest> NewRequest();

  // The show that went to the network last; it hears the reward and the close.
  std::shared_ptr<RewardedRequest> request_;
};

}  // namespace QOR

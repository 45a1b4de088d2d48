#pragma once
#include <string_view>

#include "ads/max/MaxFullscreenAd.h"

namespace QOR {

// A MAX rewarded unit. It pays only when the network reported the reward,
// once per show; a new show first ends the one before.
class MaxRewardVideoAd : public MaxFullscreenAd, public iRewarVideoAd {
 public:
  static constexpr std::string_view kUnitType = "max_rewarded";

  MaxRewardVideoAd() : MaxFullscreenAd(UnitFormat::Rewarded, std::string(kUnitType), EventScope::OwnUnit) {}

  void Show(const std::string& scene, ADDelegate onReward, ADDelegate onFail, ADDelegate onHide) override {
    ShowAd(scene, std::move(onReward), std::move(onFail), std::move(onHide));
  }
};

}  // namespace QOR

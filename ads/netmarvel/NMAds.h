#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "ads/netmarvel/NetMarvelBridge.h"
#include "ads/network/NetworkFullscreenAd.h"

namespace QOR {

// The NetMarvel units of one format. Every load makes a new adapter wrapper
// with the unit id as placement; a load answer from a wrapper that a later
// load replaced is dropped, while show, click, reward and close still pass.
class NetMarvelUnit : public NetworkFullscreenAd {
 public:
  // The facade's NetMarvel tag, compared exactly.
  static constexpr std::string_view kNetworkName = "NetMarvel";
  static constexpr std::string_view kRewardCountKey = "NetMarvel_RewardCount";

  bool IsReady() override { return NetMarvelAd && NetMarvelAd->IsReady(); }
  int wrapperGeneration() const { return generation_; }

 protected:
  NetMarvelUnit(UnitFormat format, std::string unitType);

 private:
  class Listener;
  void NetworkLoad() override;
  void NetworkShow() override;

  std::unique_ptr<NetMarvelAdWrapper> NetMarvelAd;
  int generation_ = 0;
};

class NMVideoAd : public NetMarvelUnit, public iRewarVideoAd {
 public:
  static constexpr std::string_view kUnitType = "nm_rewarded";
  NMVideoAd();
  void Show(const std::string& scene, ADDelegate onReward, ADDelegate onFail, ADDelegate onHide) override {
    ShowAd(scene, std::move(onReward), std::move(onFail), std::move(onHide));
  }
};

class NMInterstitiaAd : public NetMarvelUnit, public iInterstitialAd {
 public:
  static constexpr std::string_view kUnitType = "nm_interstitial";
  NMInterstitiaAd();
  void Show(const std::string& scene, ADDelegate onFail, ADDelegate onHide) override {
    ShowAd(scene, nullptr, std::move(onFail), std::move(onHide));
  }
};

}  // namespace QOR

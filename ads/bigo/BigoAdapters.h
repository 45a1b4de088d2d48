/*
 * Declares the Bigo side of the fullscreen units: one base that owns the ad object and three thin
 * classes that fix its format. Each of the three also implements the facade's interface for its
 * format, and its Show forwards to the inherited ShowAd, so the show logic is shared.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "ads/network/NetworkFullscreenAd.h"
#include "engine/vendor/BigoSdk.h"

namespace QOR {

// The Bigo units of one format. The ad object is made once at Init with the
// unit id as slot and reused; its ad is destroyed before each new load.
class BigoAdapter : public NetworkFullscreenAd {
 public:
  static constexpr std::string_view kNetworkName = "Bigo";
  static constexpr std::string_view kRewardCountKey = "Bigo_RewardCount";

  bool IsReady() override;
  // Null until Connect has run. The reference is to the member itself, so copy the pointer to keep
  // the ad beyond this unit's life.
  const std::shared_ptr<engine::BigoAd>& bigoAd() const { return BigoAd; }

 protected:
  // Protected, so a unit is made through a class that supplies a matching format and unit type.
  BigoAdapter(UnitFormat format, std::string unitType, engine::BigoAdFormat bigoFormat);

 private:
  void Connect() override;
  void NetworkDiscard() override;
  void NetworkLoad() override;
  void NetworkShow() override;

  // Fixed at construction and read later, when Connect creates the ad.
  const engine::BigoAdFormat format_;
  std::shared_ptr<engine::BigoAd> BigoAd;
};

class BigoOpenAdapter : public BigoAdapter, public iOpenAd {
 public:
  static constexpr std::string_view kUnitType = "bigo_open";
  BigoOpenAdapter();
  void Show(const std::string& scene, ADDelegate onFail, ADDelegate onHide) override {
    // This interface has no reward callback, so null takes its place.
    ShowAd(scene, nullptr, std::move(onFail), std::move(onHide));
  }
};

class BigoInterstitialAdapter : public BigoAdapter, public iInterstitialAd {
 public:
  static constexpr std::string_view kUnitType = "bigo_interstitial";
  BigoInterstitialAdapter();
  void Show(const std::string& scene, ADDelegate onFail, ADDelegate onHide) override {
    ShowAd(scene, nullptr, std::move(onFail), std::move(onHide));
  }
};

class BigoRewardVideoAdapter : public BigoAdapter, public iRewarVideoAd {
 public:
  static constexpr std::string_view kUnitType = "bigo_rewarded";
  BigoRewardVideoAdapter();
  void Show(const std::string& scene, ADDelegate onReward, ADDelegate onFail, ADDelegate onHide) override {
    // The one format that passes a reward callback through to ShowAd.
    ShowAd(scene, std::move(onReward), std::move(onFail), std::move(onHide));
  }
};

}  // namespace QOR

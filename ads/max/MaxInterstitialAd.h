/*
 * Binds the shared MAX fullscreen unit to interstitials, taking the events of its own unit id;
 * Show passes no reward callback, as the format pays none.
 */
#pragma once
#include <string_view>

#include "ads/max/MaxFullscreenAd.h"

namespace QOR {

class MaxInterstitialAd : public MaxFullscreenAd, public iInterstitialAd {
 public:
  static constexpr std::string_view kUnitType = "max_interstitial";

  MaxInterstitialAd() : MaxFullscreenAd(UnitFormat::Interstitial, std::string(kUnitType), EventScope::OwnUnit) {}

  void Show(const std::string& scene, ADDelegate onFail, ADDelegate onHide) override {
    ShowAd(scene, nullptr, std::move(onFail), std::move(onHide));
  }
};

}  // namespace QOR

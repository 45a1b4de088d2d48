#pragma once
#include <string_view>

#include "ads/max/MaxInterstitialAd.h"

namespace QOR {

// The MAX app-open unit. It takes every app-open event (there is one such
// unit), names its own network in events, and hands its hide callback to
// the main-thread dispatcher.
class MaxOpenAd : public MaxHideAd, public iOpenAd {
 public:
  static constexpr std::string_view kUnitType = "max_app_open";

  MaxOpenAd() : MaxHideAd(Format::AppOpen, std::string(kUnitType)) {}

  void Init(const ThrottleConfig& config) override;
  void Show(const std::string& scene, ADDelegate fail, ADDelegate hide) override { ShowAd(scene, fail, hide); }

 private:
  std::string EventNetwork(const engine::MaxAdInfo&) override { return GetNetworkName(); }
  void RunHide() override;
};

}  // namespace QOR

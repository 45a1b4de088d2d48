#pragma once
#include <string>
#include <string_view>

#include "ads/iAd.h"
#include "engine/vendor/MaxSdk.h"

namespace QOR {

// The MAX banner unit. Nothing asks it to be visible, so every banner that
// loads is hidden again. Priced 0 and always ready.
class MaxBannerAd : public iBannerAds, public std::enable_shared_from_this<MaxBannerAd> {
 public:
  static constexpr std::string_view kUnitType = "max_banner";

  void Init(const ThrottleConfig& config) override;
  bool IsReady() override { return true; }
  bool TakeShowPending() override { return false; }
  std::string GetRequestId() override { return RequestId; }
  std::string GetNetworkName() override { return ""; }
  double GetPrice(const std::string&) override { return 0; }
  const GGAdInfo* GetAdInfo() override { return nullptr; }
  void OnPause(bool) override {}

  ADDelegate DidShow, DidFail;

 private:
  std::string bannerUnitId;
  std::string RequestId;
  std::string UnitType{kUnitType};
  bool wantVisible = false;
};

}  // namespace QOR

#pragma once
#include <string_view>

#include "ads/max/MaxFullscreenAd.h"

namespace QOR {

// The interstitial and app-open MAX units: shown with a fail and a hide
// callback, loading again on a show that finds no ad.
class MaxHideAd : public MaxFullscreenAd {
 protected:
  using MaxFullscreenAd::MaxFullscreenAd;

  void ShowAd(const std::string& scene, ADDelegate fail, ADDelegate hide);
  void HandleLoaded(const engine::MaxAdInfo& info) override;
  void HandleLoadFailed(const engine::MaxErrorInfo& error) override;
  void HandleDisplayFailed(const engine::MaxErrorInfo& error, const engine::MaxAdInfo& info) override;
  void HandleDisplayed(const engine::MaxAdInfo& info) override;
  void HandleClicked(const engine::MaxAdInfo& info) override;
  void HandleHidden(const engine::MaxAdInfo& info) override;

  // The network named in events and counters.
  virtual std::string EventNetwork(const engine::MaxAdInfo& info) = 0;
  // Runs the caller's hide callback.
  virtual void RunHide() = 0;
};

class MaxInterstitialAd : public MaxHideAd, public iInterstitialAd {
 public:
  static constexpr std::string_view kUnitType = "max_interstitial";

  MaxInterstitialAd() : MaxHideAd(Format::Interstitial, std::string(kUnitType)) {}

  void Init(const ThrottleConfig& config) override;
  void Show(const std::string& scene, ADDelegate fail, ADDelegate hide) override { ShowAd(scene, fail, hide); }

 private:
  std::string EventNetwork(const engine::MaxAdInfo& info) override { return info.NetworkName; }
  void RunHide() override;
};

}  // namespace QOR

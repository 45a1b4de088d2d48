#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "ads/ThrottleConfig.h"

namespace QOR {

// An ad unit's callback; it receives the scene of the show request, or, from
// a rewarded unit's fail callback, kNotRewarded.
using ADDelegate = std::function<void(const std::string& scene)>;

// What a rewarded unit hands to its fail callback when its ad closed without
// the reward. No scene name can hold angle brackets.
inline constexpr std::string_view kNotRewarded = "<closed without reward>";

// What a unit knows about its loaded ad.
struct GGAdInfo {
  std::string adUnitId;
  double revenue = 0;
  std::string networkName;
  double floorPrice = 0;
};

// The contract of every ad unit of every network.
class iAd {
 public:
  virtual ~iAd() = default;
  virtual void Init(const ThrottleConfig& config) = 0;
  virtual bool IsReady() = 0;
  virtual bool TakeShowPending() = 0;
  virtual std::string GetRequestId() = 0;
  virtual std::string GetNetworkName() = 0;
  // -1 throttled for the scene, the loaded ad's revenue when ready, else 0.
  virtual double GetPrice(const std::string& scene) = 0;
  // Null for units without one (banners).
  virtual const GGAdInfo* GetAdInfo() = 0;
  virtual void OnPause(bool paused) = 0;
};

class iRewarVideoAd : public virtual iAd {
 public:
  virtual void Show(const std::string& scene, ADDelegate onReward, ADDelegate onFail, ADDelegate onHide) = 0;
};

class iInterstitialAd : public virtual iAd {
 public:
  virtual void Show(const std::string& scene, ADDelegate onFail, ADDelegate onHide) = 0;
};

class iOpenAd : public virtual iAd {
 public:
  virtual void Show(const std::string& scene, ADDelegate onFail, ADDelegate onHide) = 0;
};

class iBannerAds : public virtual iAd {};

}  // namespace QOR

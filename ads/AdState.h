#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/AdRecords.h"
#include "ads/ThrottleConfig.h"
#include "ads/iAd.h"
#include "engine/core/Object.h"
#include "sdk/Events.h"

namespace QOR {

class Ad;

// The ad facade's process state; reset with every engine.
struct AdState {
  std::string code;
  TypeBidding biddingSwitch;
  std::optional<AdCommonConfig> commonConfig;
  SdkEvent<> commonConfigListeners;
  std::vector<ThrottleConfig> throttleConfigs;
  std::vector<std::shared_ptr<iRewarVideoAd>> rewardedUnits;
  std::vector<std::shared_ptr<iInterstitialAd>> interstitialUnits;
  std::vector<std::shared_ptr<iOpenAd>> openAdUnits;
  std::shared_ptr<iRewarVideoAd> rewardVideo;
  std::shared_ptr<iInterstitialAd> interstitial;
  std::shared_ptr<iOpenAd> openAd;
  std::shared_ptr<iBannerAds> banner;
  bool isInitialized = false;
  engine::Handle<Ad> instance;

  // Init started the ad layer (not in the editor, a MAX key is there).
  bool started = false;
  // Registered or made once per process.
  bool maxHandlerAdded = false;
  bool maxUnitsMade = false;
  bool bigoStarted = false;
  bool revenueForwarding = false;
  std::set<std::string> netMarvelUnits;
  AdStrategyFetch fetch;

  static AdState& Get();
};

}  // namespace QOR

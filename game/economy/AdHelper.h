#pragma once
#include <functional>
#include <string>

namespace QOR {
struct H5ShowResult;
}

namespace zemora {

// The game's one way to ask for an ad: counts every ad shown to the end in
// local data, reports "ad_number", and paces interstitials.
class AdHelper {
 public:
  using Callback = std::function<void()>;

  // Keeps "LastPlayAdTime" with every ad the SDK reports as shown; once.
  static void Init();
  static void OnAdShown(bool shown);

  // A failure runs only onFail; the counters move after the caller's success.
  static void ShowVideoAd(const std::string& placement, Callback onSuccess, Callback onFail);
  static void ShowInterstitialAd(const std::string& placement, Callback onHide, Callback onFail);
  // The page's callbacks may come from the web SDK's thread; they run on the
  // main thread a frame after they arrive. The result tells whether they will.
  static QOR::H5ShowResult ShowH5Ad(const std::string& placement, float amount, Callback onClose,
                                    std::function<void(bool doubled)> onReward);

  // The first free-count chances never show; after that, only when more than
  // the interval (real-valued seconds) has passed since the last ad.
  static bool ShouldShowInterstitial();
  // What ShouldShowInterstitial would answer now, without using up a chance.
  static bool InterstitialDue();
};

}  // namespace zemora

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdThrottle.h"
#include "ads/iAd.h"
#include "ads/unit/LoadCycle.h"
#include "ads/unit/RewardedRequest.h"

namespace QOR {

// What the rewarded, interstitial and app-open units of the networks outside
// MAX (Bigo, NetMarvel) share: the load with its back-off, the price, the
// show, the impression with its revenue, clicks, the close handled once per
// show and, on the rewarded unit, one outcome per show (RewardedRequest). A
// network callback arrives on the network's thread and is handed whole to the
// main thread (OnMain) before it touches anything; every Handle* runs there.
class NetworkFullscreenAd : public virtual iAd, public std::enable_shared_from_this<NetworkFullscreenAd> {
 public:
  enum class Kind { Rewarded, Interstitial, AppOpen };
  struct Traits {
    Kind kind;
    std::string unitType;
    std::string network;     // also GetNetworkName
    std::string formatText;  // the revenue record's format
    std::string rewardCountKey;
    bool bidsOverFloor;       // a ready ad at or above the floor bids kOverFloorPrice
    bool reportsRevenuePaid;  // raises Events.OnRevenuePaid with the revenue
  };

  static constexpr double kOverFloorPrice = 99999;
  static constexpr std::string_view kNoNetworkReason = "no internet";
  static constexpr std::string_view kNotReadyReason = "ad not ready";
  static constexpr std::string_view kLoadFailurePrefix = "load failed: ";
  static constexpr std::string_view kLoadFailureSeparator = " - ";
  static constexpr std::string_view kImpressionEvent = "af_ad_impression";
  static constexpr std::string_view kRewardEvent = "af_ad_rewarded";

  bool TakeShowPending() override;
  std::string GetRequestId() override { return RequestId; }
  std::string GetNetworkName() override { return traits_.network; }
  double GetPrice(const std::string& scene) override;
  const GGAdInfo* GetAdInfo() override { return &AdInfo; }
  void OnPause(bool paused) override;

  int retryCount() const { return Loads.RetryCount(); }
  int clickCount() const { return ClickCount; }
  bool isLoading() const { return Loads.Loading(); }
  bool isShowing() const { return IsShowing; }
  int GetRewardCount() const;
  const AdThrottle& throttle() const { return *Throttle; }

  // The network's callbacks, on the main thread.
  void HandleLoaded(double revenue);
  void HandleLoadFailed(int code, const std::string& message);
  void HandleShown();
  void HandleClicked();
  void HandleClosed();
  void HandleReward();
  void HandleShowFailed(int code, const std::string& message);

 protected:
  explicit NetworkFullscreenAd(Traits traits);

  // Throttle and AdInfo from the rules, then the first load unless throttled.
  void Setup(const ThrottleConfig& config, const std::string& unitId);
  void LoadAd();
  void ShowAd(const std::string& scene, ADDelegate reward, ADDelegate fail, ADDelegate hide);
  // Runs the step on the main thread in the next frame while the unit lives;
  // any thread.
  static void OnMain(std::weak_ptr<NetworkFullscreenAd> unit, std::function<void(NetworkFullscreenAd&)> step);

  std::string LogName() const { return "[" + traits_.unitType + "] " + AdInfo.adUnitId + " "; }

  // The network's side, on the main thread.
  virtual void NetworkDiscard() {}
  virtual void NetworkLoad() = 0;
  virtual void NetworkShow() = 0;

  const Traits traits_;
  std::unique_ptr<AdThrottle> Throttle;
  GGAdInfo AdInfo;
  std::string RequestId;
  std::string SceneName;
  LoadCycle Loads;
  bool ShowPending = false;
  bool IsShowing = false;
  std::string LastClickedRequestId;
  int ClickCount = 0;
  ADDelegate onReward, onFail, onHide;

 private:
  void RequestAd();
  void ScheduleRetry();
  void ReloadUnlessThrottled();
  void ReportAdRevenue();
  std::shared_ptr<RewardedRequest> NewRewardedRequest();
  bool rewarded() const { return traits_.kind == Kind::Rewarded; }

  bool closeHandled_ = true;
  // Rewarded unit: the show that went to the network last; it hears the
  // reward and the close.
  std::shared_ptr<RewardedRequest> request_;
};

}  // namespace QOR

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdThrottle.h"
#include "ads/iAd.h"
#include "ads/unit/LoadCycle.h"
#include "ads/unit/RewardedRequest.h"
#include "ads/unit/UnitOptions.h"

namespace QOR {

// What every rewarded, interstitial and app-open unit of every network does:
// the load with its back-off, the price, the show, the impression, clicks,
// the close handled once per show and, on a rewarded unit, one outcome per
// show (RewardedRequest). A subclass speaks to its network and hands the
// network's reports to the Handle* calls on the main thread; what differs
// between networks is in the options. Units live as shared objects, reached
// by the network's callbacks through weak references.
class FullscreenUnit : public virtual iAd, public std::enable_shared_from_this<FullscreenUnit> {
 public:
  static constexpr double kOverFloorPrice = 99999;
  static constexpr std::string_view kNoNetworkReason = "no internet";
  static constexpr std::string_view kNotReadyReason = "ad not ready";
  static constexpr std::string_view kLoadFailurePrefix = "load failed: ";
  static constexpr std::string_view kLoadFailureSeparator = " - ";
  static constexpr std::string_view kImpressionEvent = "af_ad_impression";
  static constexpr std::string_view kRewardEvent = "af_ad_rewarded";

  // Throttle and AdInfo from the rules, the network's callbacks, then the
  // first load unless throttled.
  void Init(const ThrottleConfig& config) override;
  bool TakeShowPending() override;
  std::string GetRequestId() override { return RequestId; }
  std::string GetNetworkName() override { return options_.mediated ? AdInfo.networkName : options_.network; }
  double GetPrice(const std::string& scene) override;
  const GGAdInfo* GetAdInfo() override { return &AdInfo; }
  void OnPause(bool paused) override;

  int retryCount() const { return Loads.RetryCount(); }
  int clickCount() const { return ClickCount; }
  bool isLoading() const { return Loads.Loading(); }
  bool isShowing() const { return IsShowing; }
  int GetRewardCount() const;
  const AdThrottle& throttle() const { return *Throttle; }

  // The network's reports, on the main thread. servedBy is the network that
  // a mediator names for the ad; a network that serves its own ads names
  // none.
  void HandleLoaded(double revenue, const std::string& servedBy = {});
  void HandleLoadFailed(const std::string& code, const std::string& message);
  void HandleShown(const std::string& servedBy = {});
  void HandleClicked(const std::string& servedBy = {});
  void HandleClosed(const std::string& servedBy = {});
  void HandleReward(const std::string& detail = {});
  void HandleShowFailed(const std::string& code, const std::string& message, const std::string& servedBy = {});

 protected:
  explicit FullscreenUnit(UnitOptions options);

  void ShowAd(const std::string& scene, ADDelegate reward, ADDelegate fail, ADDelegate hide);
  // Runs the step on the main thread in the next frame while the unit lives;
  // any thread.
  static void OnMain(std::weak_ptr<FullscreenUnit> unit, std::function<void(FullscreenUnit&)> step);
  std::string LogName() const { return "[" + options_.unitType + "] " + AdInfo.adUnitId + " "; }
  const UnitOptions& options() const { return options_; }

  // The network's side, on the main thread.
  virtual void Connect() {}
  virtual void NetworkDiscard() {}
  virtual void NetworkLoad() = 0;
  virtual void NetworkShow() = 0;

  std::unique_ptr<AdThrottle> Throttle;
  GGAdInfo AdInfo;

 private:
  bool rewarded() const { return options_.format == UnitFormat::Rewarded; }
  std::string NetworkOf(const std::string& servedBy) const { return options_.mediated ? servedBy : options_.network; }
  void Load();
  void RequestAd();
  // what: "loading" or "reloading", for the log line.
  void LoadUnlessThrottled(std::string_view what);
  void ScheduleRetry();
  void ReportAdRevenue(const std::string& network);
  void CloseRewarded(const std::string& network);
  void RunHide();
  std::shared_ptr<RewardedRequest> NewRewardedRequest();

  const UnitOptions options_;
  std::string RequestId;
  std::string SceneName;
  LoadCycle Loads;
  bool ShowPending = false;
  bool IsShowing = false;
  std::string LastClickedRequestId;
  int ClickCount = 0;
  ADDelegate onReward, onFail, onHide;
  // Set once the show that went to the network last has closed or failed.
  bool closeHandled_ = true;
  // Rewarded unit: the show that went to the network last; it hears the
  // reward and the close.
  std::shared_ptr<RewardedRequest> request_;
};

}  // namespace QOR

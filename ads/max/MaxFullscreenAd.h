#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdThrottle.h"
#include "ads/iAd.h"
#include "ads/unit/LoadCycle.h"
#include "engine/vendor/MaxSdk.h"

namespace QOR {

// What the rewarded, interstitial and app-open MAX units share: the load
// with its back-off, the price, the click bookkeeping and the show state.
// Units live as shared objects; the network's events reach them through
// weak references.
class MaxFullscreenAd : public virtual iAd, public std::enable_shared_from_this<MaxFullscreenAd> {
 public:
  static constexpr std::string_view kNetworkLabel = "MAX";
  static constexpr std::string_view kNoNetworkReason = "no internet";
  static constexpr std::string_view kNotReadyReason = "ad not ready";
  static constexpr std::string_view kLoadFailurePrefix = "load failed: ";
  static constexpr std::string_view kLoadFailureSeparator = " - ";
  static constexpr std::string_view kImpressionEvent = "af_ad_impression";

  bool IsReady() override;
  bool TakeShowPending() override;
  std::string GetRequestId() override { return RequestId; }
  std::string GetNetworkName() override { return AdInfo.networkName; }
  double GetPrice(const std::string& scene) override;
  const GGAdInfo* GetAdInfo() override { return &AdInfo; }
  void OnPause(bool) override {}

  int retryCount() const { return Loads.RetryCount(); }
  int clickCount() const { return ClickCount; }
  bool isLoading() const { return Loads.Loading(); }
  const AdThrottle& throttle() const { return *Throttle; }

 protected:
  enum class Format { Rewarded, Interstitial, AppOpen };
  MaxFullscreenAd(Format format, std::string unitType);

  // Throttle and AdInfo from the rules; subscribes to the format's events.
  void Setup(const ThrottleConfig& config, const std::string& unitId, bool filterByUnit);
  void LoadUnlessThrottled();
  void Load();
  // A load that a show wants: only while no load is outstanding and no retry
  // waits.
  void LoadUnlessBusy();
  // The show goes to the network; its close is handled once.
  void MaxShow();
  bool Online() const;
  bool OnEditor() const;
  // A new show: its callbacks and scene.
  void BeginShow(const std::string& scene, ADDelegate reward, ADDelegate fail, ADDelegate hide);
  void ScheduleRetry();
  void CountClick(const std::string& network);
  void CountImpression(const std::string& network, bool rewarded);
  void ReloadUnlessThrottled();
  std::string LogName() const { return "[" + UnitType + "] " + AdInfo.adUnitId + " "; }

  virtual void HandleLoaded(const engine::MaxAdInfo& info) = 0;
  virtual void HandleLoadFailed(const engine::MaxErrorInfo& error) = 0;
  virtual void HandleDisplayFailed(const engine::MaxErrorInfo& error, const engine::MaxAdInfo& info) = 0;
  virtual void HandleDisplayed(const engine::MaxAdInfo& info) = 0;
  virtual void HandleClicked(const engine::MaxAdInfo& info) = 0;
  virtual void HandleHidden(const engine::MaxAdInfo& info) = 0;
  virtual void HandleReward(const engine::MaxReward&, const engine::MaxAdInfo&) {}

  const Format format_;
  std::string SceneName;
  ADDelegate onReward, onFail, onHide;
  std::string UnitType;
  std::string RequestId;
  LoadCycle Loads;
  bool ShowPending = false;
  std::unique_ptr<AdThrottle> Throttle;
  GGAdInfo AdInfo;
  std::string LastClickedRequestId;
  int ClickCount = 0;
  // Set at the close of the show that went to the network last.
  bool closed_ = true;
};

}  // namespace QOR

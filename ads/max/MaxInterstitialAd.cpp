/*
 * Runs a MAX ad without a reward from the show request to the close. ShowAd stores the request's
 * callbacks, then closes at once in the editor, fails when no ad is ready, or hands over to MAX.
 * The SDK's answers arrive in the Handle methods, which report them, keep AdInfo in step with the
 * loaded ad and start the next load or retry. How the caller hears of the close is left to
 * RunHide, which the interstitial runs directly.
 */
#include "ads/max/MaxInterstitialAd.h"

#include "ads/ADEventTracker.h"
#include "ads/AdText.h"
#include "engine/core/Application.h"
#include "sdk/Events.h"
#include "sdk/QORLog.h"
#include "sdk/tracking/Analytics.h"

namespace QOR {

void MaxHideAd::ShowAd(const std::string& scene, ADDelegate fail, ADDelegate hide) {
  BeginShow(scene, nullptr, std::move(fail), std::move(hide));
  if (OnEditor()) {
    if (onHide) onHide(SceneName);
    QORLog::Info(LogName() + "editor: closed at once");
    return;
  }
  if (!IsReady()) {
    // The failed request also asks for a load, so that a later show may find an ad.
    LoadUnlessBusy();
    if (onFail) onFail(SceneName);
    ADEventTracker::OnTriggeredFail(UnitType, RequestId, SceneName, std::string(kNotReadyReason));
    return;
  }
  MaxShow();
  ADEventTracker::OnTriggeredSuccess(UnitType, RequestId, SceneName);
  if (engine::Application::platform() == engine::RuntimePlatform::Android) ShowPending = true;
}

void MaxHideAd::HandleLoaded(const engine::MaxAdInfo& info) {
  QORLog::Info(LogName() + "loaded from " + info.NetworkName + " at " + AdText::Number(info.Revenue));
  AdInfo.revenue = info.Revenue;
  AdInfo.networkName = info.NetworkName;
  Loads.Loaded();
  ADEventTracker::OnLoaded(UnitType, RequestId, SceneName, EventNetwork(info));
}

void MaxHideAd::HandleLoadFailed(const engine::MaxErrorInfo& error) {
  QORLog::Info(LogName() + "load failed: " + engine::MaxErrorCodeName(error.Code));
  ADEventTracker::OnLoadFailure(UnitType, RequestId, SceneName,
                                std::string(kLoadFailurePrefix) + engine::MaxErrorCodeName(error.Code) +
                                    std::string(kLoadFailureSeparator) + error.Message,
                                std::string(kNetworkLabel));
  ScheduleRetry();
}

void MaxHideAd::HandleDisplayed(const engine::MaxAdInfo& info) {
  QORLog::Info(LogName() + "displayed");
  CountImpression(EventNetwork(info), false);
  // Every ad on screen restarts the game's interstitial interval.
  Events::OnAdShow(true);
  Analytics::AFTrack(std::string(kImpressionEvent), nullptr);
}

void MaxHideAd::HandleClicked(const engine::MaxAdInfo& info) { CountClick(EventNetwork(info)); }

void MaxHideAd::HandleHidden(const engine::MaxAdInfo& info) {
  // A second hidden event for the same show must not run the callback or record the clicks again.
  if (closed_) return;
  closed_ = true;
  QORLog::Info(LogName() + "closed");
  const std::string network = info.NetworkName;
  // Comes before AdInfo is cleared, so a callback run directly still finds the closed ad's revenue
  // and network there.
  RunHide();
  AdInfo.revenue = 0;
  AdInfo.networkName.clear();
  // The clicks are recorded before the count is zeroed and before the reload makes its throttle
  // check.
  Throttle->RecordValue(network, ClickCount);
  ClickCount = 0;
  ReloadUnlessThrottled();
  Events::OnAdShow(false);
}

void MaxHideAd::HandleDisplayFailed(const engine::MaxErrorInfo& error, const engine::MaxAdInfo& info) {
  QORLog::Error(LogName() + "display failed: " + error.Message);
  ADEventTracker::OnShowFailure(UnitType, RequestId, SceneName, error.Message, EventNetwork(info));
  // A show that failed to appear ends in onFail; onHide does not run.
  if (onFail) onFail(SceneName);
  Events::OnAdShow(false);
  Load();
}

void MaxInterstitialAd::Init(const ThrottleConfig& config) {
  Setup(config, config.insUnitId, true);
  LoadUnlessThrottled();
}

void MaxInterstitialAd::RunHide() {
  if (onHide) onHide(SceneName);
}

}  // namespace QOR

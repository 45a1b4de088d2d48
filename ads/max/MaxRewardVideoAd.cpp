/*
 * Shows a MAX rewarded ad and settles each show through a RewardedRequest. Show answers at once in
 * the editor, offline or without a ready ad; otherwise it makes the request and then calls MAX.
 * The reward, close and display-failure handlers pass their event to that request, which holds the
 * caller's three callbacks, while the unit itself does the tracking, click counting and reloading.
 */
#include "ads/max/MaxRewardVideoAd.h"

#include <utility>

#include "ads/ADEventTracker.h"
#include "ads/AdText.h"
#include "engine/core/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/Events.h"
#include "sdk/QORLog.h"
#include "sdk/tracking/Analytics.h"

namespace QOR {
namespace {

// Calling an empty std::function throws, so absent callbacks are skipped here.
void Run(const ADDelegate& callback, const std::string& scene) {
  if (callback) callback(scene);
}

}  // namespace

void MaxRewardVideoAd::Init(const ThrottleConfig& config) {
  Setup(config, config.videoUnitId, true);
  LoadUnlessThrottled();
}

void MaxRewardVideoAd::Show(const std::string& scene, ADDelegate reward, ADDelegate fail, ADDelegate hide) {
  // Ends the earlier show before BeginShow takes the new callbacks. request_ is emptied first, so
  // code run by Supersede does not find the old request there.
  if (auto earlier = std::exchange(request_, nullptr)) earlier->Supersede();
  BeginShow(scene, std::move(reward), std::move(fail), std::move(hide));
  if (OnEditor()) {
    QORLog::Info(LogName() + "editor: rewarded at once");
    Run(onReward, SceneName);
    return;
  }
  if (!Online()) {
    ADEventTracker::OnTriggeredFail(UnitType, RequestId, SceneName, std::string(kNoNetworkReason));
    Run(onFail, SceneName);
    return;
  }
  if (!IsReady()) {
    QORLog::Info(LogName() + "not ready");
    Run(onFail, SceneName);
    ADEventTracker::OnTriggeredFail(UnitType, RequestId, SceneName, std::string(kNotReadyReason));
    return;
  }
  ADEventTracker::OnTriggeredSuccess(UnitType, RequestId, SceneName);
  // Must exist before MaxShow, or an event arriving during that call would find no request.
  request_ = NewRequest();
  MaxShow();
  if (engine::Application::platform() == engine::RuntimePlatform::Android) ShowPending = true;
}

std::shared_ptr<RewardedRequest> MaxRewardVideoAd::NewRequest() {
  RewardedRequest::Hooks hooks;
  hooks.rewarded = [] {
    const std::string key(kRewardCountKey);
    // A missing key reads as 0, so the first reward stores 1; a stored 4 becomes 5.
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
    Analytics::AFTrack(std::string(kRewardEvent), nullptr);
  };
  // The name is copied, so the hook does not depend on the unit.
  hooks.notRewarded = [name = LogName()] { QORLog::Info(name + "closed without reward"); };
  return std::make_shared<RewardedRequest>(SceneName, RewardedRequest::Callbacks{onReward, onFail, onHide},
                                           std::move(hooks));
}

void MaxRewardVideoAd::HandleLoaded(const engine::MaxAdInfo& info) {
  QORLog::Info(LogName() + "loaded from " + info.NetworkName + " at " + AdText::Number(info.Revenue));
  Loads.Loaded();
  AdInfo.revenue = info.Revenue;
  AdInfo.networkName = info.NetworkName;
  ADEventTracker::OnLoaded(UnitType, RequestId, SceneName, info.NetworkName);
}

void MaxRewardVideoAd::HandleLoadFailed(const engine::MaxErrorInfo& error) {
  ScheduleRetry();
  ADEventTracker::OnLoadFailure(UnitType, RequestId, SceneName,
                                std::string(kLoadFailurePrefix) + engine::MaxErrorCodeName(error.Code) +
                                    std::string(kLoadFailureSeparator) + error.Message,
                                std::string(kNetworkLabel));
}

void MaxRewardVideoAd::HandleDisplayed(const engine::MaxAdInfo& info) {
  QORLog::Info(LogName() + "displayed");
  CountImpression(info.NetworkName, true);
  Events::OnAdShow(true);
  Analytics::AFTrack(std::string(kImpressionEvent), nullptr);
}

void MaxRewardVideoAd::HandleClicked(const engine::MaxAdInfo& info) { CountClick(info.NetworkName); }

void MaxRewardVideoAd::HandleReward(const engine::MaxReward& reward, const engine::MaxAdInfo&) {
  QORLog::Info(LogName() + "reward " + reward.Label + " x" + std::to_string(reward.Amount));
  // One reward per show; the request counts the one it takes.
  if (request_) request_->Reward();
}

void MaxRewardVideoAd::HandleHidden(const engine::MaxAdInfo& info) {
  if (closed_) return;
  closed_ = true;
  QORLog::Info(LogName() + "closed");
  // Reported at the close whether or not a reward came.
  ADEventTracker::OnRewarded(UnitType, RequestId, SceneName, info.NetworkName);
  // The request stays in request_ after Close, so a reward event that comes later still reaches
  // it.
  if (request_) request_->Close();
  Throttle->RecordValue(info.NetworkName, ClickCount);
  ClickCount = 0;
  AdInfo.revenue = 0;
  AdInfo.networkName.clear();
  ReloadUnlessThrottled();
  Events::OnAdShow(false);
}

void MaxRewardVideoAd::HandleDisplayFailed(const engine::MaxErrorInfo& error, const engine::MaxAdInfo& info) {
  Load();
  QORLog::Error(LogName() + "display failed: " + engine::MaxErrorCodeName(error.Code) + " " + error.Message);
  ADEventTracker::OnShowFailure(UnitType, RequestId, SceneName, error.Message, info.NetworkName);
  // The show was already reported as a triggered success when MAX was called, so a display failure
  // adds a triggered fail for the same scene.
  ADEventTracker::OnTriggeredFail(UnitType, RequestId, SceneName, error.Message);
  Events::OnAdShow(false);
  // Comes last, so the next load has been asked for and OnAdShow(false) sent before the request
  // acts.
  if (request_) request_->ShowFailed();
}

}  // namespace QOR

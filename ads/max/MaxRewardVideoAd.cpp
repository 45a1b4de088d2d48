#include "ads/max/MaxRewardVideoAd.h"

#include "ads/ADEventTracker.h"
#include "ads/AdText.h"
#include "engine/core/Application.h"
#include "engine/routine/DelayAsync.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/Events.h"
#include "sdk/QORLog.h"
#include "sdk/tracking/Analytics.h"

namespace QOR {
namespace {

void Run(const ADDelegate& callback, const std::string& scene) {
  if (callback) callback(scene);
}

}  // namespace

void MaxRewardVideoAd::Init(const ThrottleConfig& config) {
  Setup(config, config.videoUnitId, true);
  LoadUnlessThrottled();
}

void MaxRewardVideoAd::Show(const std::string& scene, ADDelegate reward, ADDelegate fail, ADDelegate hide) {
  BeginShow(scene, std::move(reward), std::move(fail), std::move(hide));
  Rewarded = false;
  paid_ = false;
  awaitingLateReward_ = false;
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
  MaxShow();
  if (engine::Application::platform() == engine::RuntimePlatform::Android) ShowPending = true;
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
  if (Rewarded || paid_) return;  // one reward per show
  Rewarded = true;
  const std::string key(kRewardCountKey);
  engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
  Analytics::AFTrack(std::string(kRewardEvent), nullptr);
  if (awaitingLateReward_) Pay();
}

void MaxRewardVideoAd::Pay() {
  if (paid_) return;
  paid_ = true;
  awaitingLateReward_ = false;
  Run(onReward, SceneName);
}

void MaxRewardVideoAd::HandleHidden(const engine::MaxAdInfo& info) {
  if (closed_) return;
  closed_ = true;
  QORLog::Info(LogName() + "closed");
  Run(onHide, SceneName);
  const bool rewarded = Rewarded;
  Rewarded = false;
  ADEventTracker::OnRewarded(UnitType, RequestId, SceneName, info.NetworkName);
  if (rewarded) {
    Pay();
  } else {
    // Networks may report the reward just after the close.
    awaitingLateReward_ = true;
    std::weak_ptr<MaxFullscreenAd> weak = weak_from_this();
    const int serial = showSerial_;
    engine::DelayAsync(kLateRewardMs, [weak, serial] {
      auto base = weak.lock();
      auto self = std::static_pointer_cast<MaxRewardVideoAd>(base);
      if (!self || self->showSerial_ != serial || !self->awaitingLateReward_) return;
      self->awaitingLateReward_ = false;
      QORLog::Info(self->LogName() + "closed without reward");
      Run(self->onFail, std::string(kNotRewarded));
    });
  }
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
  ADEventTracker::OnTriggeredFail(UnitType, RequestId, SceneName, error.Message);
  Events::OnAdShow(false);
  Run(onFail, SceneName);
}

}  // namespace QOR

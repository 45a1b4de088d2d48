#include "ads/network/NetworkFullscreenAd.h"

#include <utility>

#include "ads/ADEventTracker.h"
#include "ads/AdCounters.h"
#include "ads/AdRevenue.h"
#include "ads/AdText.h"
#include "engine/core/Application.h"
#include "engine/net/Network.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/Events.h"
#include "sdk/MainThreadDispatcher.h"
#include "sdk/QORLog.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/util/Utils.h"

namespace QOR {
namespace {

void Run(const ADDelegate& callback, const std::string& scene) {
  if (callback) callback(scene);
}

std::string_view RevenueEventOf(NetworkFullscreenAd::Kind kind) {
  switch (kind) {
    case NetworkFullscreenAd::Kind::Rewarded:
      return AdRevenue::kRewardedRevenueEvent;
    case NetworkFullscreenAd::Kind::Interstitial:
      return AdRevenue::kInterstitialRevenueEvent;
    case NetworkFullscreenAd::Kind::AppOpen:
      return AdRevenue::kOpenAdRevenueEvent;
  }
  return "";
}

}  // namespace

NetworkFullscreenAd::NetworkFullscreenAd(Traits traits) : traits_(std::move(traits)), RequestId(Utils::getuuId()) {}

void NetworkFullscreenAd::Setup(const ThrottleConfig& config, const std::string& unitId) {
  Throttle = std::make_unique<AdThrottle>(config);
  AdInfo = GGAdInfo{};
  AdInfo.adUnitId = unitId;
  AdInfo.floorPrice = config.floorPrice;
}

void NetworkFullscreenAd::OnMain(std::weak_ptr<NetworkFullscreenAd> unit,
                                 std::function<void(NetworkFullscreenAd&)> step) {
  MainThreadDispatcher::Enqueue([unit = std::move(unit), step = std::move(step)] {
    if (auto self = unit.lock()) step(*self);
  });
}

void NetworkFullscreenAd::LoadAd() {
  QORLog::Info(LogName() + "loading");
  NetworkDiscard();
  Loads.Started();  // outstanding from here, so a back-off reload waits
  OnMain(weak_from_this(), [](NetworkFullscreenAd& self) { self.RequestAd(); });
}

void NetworkFullscreenAd::RequestAd() {
  RequestId = Utils::getuuId();
  ADEventTracker::OnRequest(traits_.unitType, RequestId, SceneName, traits_.network);
  Loads.Started();
  NetworkLoad();
}

void NetworkFullscreenAd::HandleLoaded(double revenue) {
  QORLog::Info(LogName() + "loaded at " + AdText::Number(revenue));
  AdInfo.revenue = revenue;
  AdInfo.networkName = traits_.network;
  Loads.Loaded();
  ADEventTracker::OnLoaded(traits_.unitType, RequestId, SceneName, traits_.network);
}

void NetworkFullscreenAd::HandleLoadFailed(int code, const std::string& message) {
  QORLog::LogWarning(LogName() + "load failed " + std::to_string(code) + " " + message);
  ADEventTracker::OnLoadFailure(
      traits_.unitType, RequestId, SceneName,
      std::string(kLoadFailurePrefix) + std::to_string(code) + std::string(kLoadFailureSeparator) + message,
      traits_.network);
  ScheduleRetry();
}

void NetworkFullscreenAd::ScheduleRetry() {
  Loads.Failed(LogName(), [weak = weak_from_this()] {
    auto self = weak.lock();
    // A load started meanwhile, or its ad, stays.
    if (!self || self->Loads.Loading() || self->IsReady()) return;
    self->LoadAd();
  });
}

bool NetworkFullscreenAd::TakeShowPending() {
  const bool pending = ShowPending;
  ShowPending = false;
  return pending;
}

double NetworkFullscreenAd::GetPrice(const std::string& scene) {
  if (Throttle->MatchesNetworkName(AdInfo.networkName) && Throttle->IsThrottled(scene)) return -1;
  if (IsReady()) {
    if (traits_.bidsOverFloor && AdInfo.revenue >= AdInfo.floorPrice) return kOverFloorPrice;
    return AdInfo.revenue;
  }
  QORLog::Info(LogName() + "not ready for a price");
  return Throttle->IsThrottled(scene) ? -1 : 0;
}

void NetworkFullscreenAd::ShowAd(const std::string& scene, ADDelegate reward, ADDelegate fail, ADDelegate hide) {
  if (auto earlier = std::exchange(request_, nullptr)) earlier->Supersede();
  SceneName = scene;
  onReward = std::move(reward);
  onFail = std::move(fail);
  onHide = std::move(hide);
  if (engine::Application::isEditor()) {
    QORLog::Info(LogName() + "editor: no ad");
    Run(rewarded() ? onReward : onHide, SceneName);
    return;
  }
  if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) {
    ADEventTracker::OnTriggeredFail(traits_.unitType, RequestId, SceneName, std::string(kNoNetworkReason));
    Run(onFail, SceneName);
    return;
  }
  if (!IsReady()) {
    QORLog::Info(LogName() + "not ready to show");
    if (!rewarded() && Loads.Idle()) LoadAd();
    Run(onFail, SceneName);
    ADEventTracker::OnTriggeredFail(traits_.unitType, RequestId, SceneName, std::string(kNotReadyReason));
    return;
  }
  // A new show: its own close and, on the rewarded unit, its own outcome.
  closeHandled_ = false;
  if (rewarded()) {
    request_ = NewRewardedRequest();
    ADEventTracker::OnTriggeredSuccess(traits_.unitType, RequestId, SceneName);
  }
  NetworkShow();
  if (!rewarded()) ADEventTracker::OnTriggeredSuccess(traits_.unitType, RequestId, SceneName);
  if (engine::Application::platform() == engine::RuntimePlatform::Android) ShowPending = true;
}

void NetworkFullscreenAd::HandleShown() {
  QORLog::Info(LogName() + "shown");
  ADEventTracker::OnImpression(traits_.unitType, RequestId, SceneName, traits_.network);
  if (Throttle->MatchesNetworkName(AdInfo.networkName)) Throttle->IncrementShowCount();
  AdCounters::CountImpression(rewarded());
  IsShowing = true;
  Analytics::AFTrack(std::string(kImpressionEvent), nullptr);
  ReportAdRevenue();
}

void NetworkFullscreenAd::ReportAdRevenue() {
  Events::OnAdShow(true);
  AdInfoExtra extra;
  extra.requestId = RequestId;
  extra.revenue = AdInfo.revenue;
  extra.networkName = traits_.network;
  extra.adFormat = traits_.formatText;
  AdRevenue::ReportImpression(RevenueEventOf(traits_.kind), extra, traits_.reportsRevenuePaid);
}

void NetworkFullscreenAd::HandleClicked() {
  if (Throttle->MatchesNetworkName(traits_.network)) {
    Throttle->IncrementHitCount();
    if (LastClickedRequestId == RequestId) {
      ClickCount += 1;
    } else {
      LastClickedRequestId = RequestId;
      ClickCount = 1;
    }
  }
  QORLog::Info(LogName() + "clicked");
  ADEventTracker::OnClicked(traits_.unitType, RequestId, SceneName, traits_.network);
}

void NetworkFullscreenAd::OnPause(bool paused) {
  if (!paused && IsShowing) HandleClosed();
}

void NetworkFullscreenAd::HandleClosed() {
  if (closeHandled_) return;  // the resume and the network's close both close
  closeHandled_ = true;
  IsShowing = false;
  QORLog::Info(LogName() + "closed");
  const std::string network = AdInfo.networkName.empty() ? traits_.network : AdInfo.networkName;
  if (rewarded()) {
    if (request_) request_->Close();
  } else {
    OnMain(weak_from_this(), [](NetworkFullscreenAd& self) { Run(self.onHide, self.SceneName); });
  }
  AdInfo.revenue = 0;
  AdInfo.networkName.clear();
  Throttle->RecordValue(network, ClickCount);
  ClickCount = 0;
  ReloadUnlessThrottled();
  Events::OnAdShow(false);
}

void NetworkFullscreenAd::HandleReward() {
  QORLog::Info(LogName() + "reward reported");
  // One reward per show; the request counts the one it takes.
  if (rewarded() && request_) request_->Reward();
}

int NetworkFullscreenAd::GetRewardCount() const {
  return engine::PlayerPrefs::GetInt(std::string(traits_.rewardCountKey), 0);
}

std::shared_ptr<RewardedRequest> NetworkFullscreenAd::NewRewardedRequest() {
  std::weak_ptr<NetworkFullscreenAd> weak = weak_from_this();
  RewardedRequest::Hooks hooks;
  hooks.rewarded = [key = traits_.rewardCountKey] {
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
    Analytics::AFTrack(std::string(kRewardEvent), nullptr);
  };
  hooks.paid = [weak] {
    auto self = weak.lock();
    if (!self) return;
    ADEventTracker::OnRewarded(self->traits_.unitType, self->RequestId, self->SceneName, self->traits_.network);
  };
  hooks.notRewarded = [weak] {
    auto self = weak.lock();
    if (!self) return;
    QORLog::Info(self->LogName() + "closed without reward");
    ADEventTracker::OnShowFailure(self->traits_.unitType, self->RequestId, self->SceneName, std::string(kNotRewarded),
                                  self->traits_.network);
  };
  return std::make_shared<RewardedRequest>(SceneName, RewardedRequest::Callbacks{onReward, onFail, onHide},
                                           std::move(hooks));
}

void NetworkFullscreenAd::HandleShowFailed(int code, const std::string& message) {
  QORLog::Error(LogName() + "show failed " + std::to_string(code) + " " + message);
  closeHandled_ = true;
  IsShowing = false;
  ADEventTracker::OnShowFailure(traits_.unitType, RequestId, SceneName, message, traits_.network);
  if (rewarded()) ADEventTracker::OnTriggeredFail(traits_.unitType, RequestId, SceneName, message);
  Events::OnAdShow(false);
  LoadAd();
  if (!rewarded()) {
    Run(onFail, SceneName);
  } else if (request_) {
    request_->ShowFailed();
  }
}

void NetworkFullscreenAd::ReloadUnlessThrottled() {
  if (Throttle->IsThrottled("")) {
    QORLog::Info(LogName() + "is throttled; not reloading");
    return;
  }
  LoadAd();
}

}  // namespace QOR

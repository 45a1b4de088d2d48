#include "ads/max/MaxFullscreenAd.h"

#include "ads/ADEventTracker.h"
#include "ads/AdCounters.h"
#include "ads/AdText.h"
#include "engine/core/Application.h"
#include "engine/net/Network.h"
#include "sdk/Events.h"
#include "sdk/QORLog.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/util/Utils.h"

namespace QOR {

MaxFullscreenAd::MaxFullscreenAd(Format format, std::string unitType)
    : format_(format), UnitType(std::move(unitType)), RequestId(Utils::getuuId()) {}

void MaxFullscreenAd::Setup(const ThrottleConfig& config, const std::string& unitId, bool filterByUnit) {
  Throttle = std::make_unique<AdThrottle>(config);
  AdInfo = GGAdInfo{};
  AdInfo.adUnitId = unitId;
  engine::MaxAdEvents& events = format_ == Format::Rewarded       ? engine::MaxSdk::Rewarded()
                                : format_ == Format::Interstitial ? engine::MaxSdk::Interstitial()
                                                                  : engine::MaxSdk::AppOpen();
  std::weak_ptr<MaxFullscreenAd> weak = weak_from_this();
  // The unit that an event is for, or null.
  auto unit = [weak, filterByUnit](const std::string& id) -> std::shared_ptr<MaxFullscreenAd> {
    auto self = weak.lock();
    if (!self || (filterByUnit && id != self->AdInfo.adUnitId)) return nullptr;
    return self;
  };
  events.OnAdLoadedEvent.Add([unit](const std::string& id, const engine::MaxAdInfo& info) {
    if (auto self = unit(id)) self->HandleLoaded(info);
  });
  events.OnAdLoadFailedEvent.Add([unit](const std::string& id, const engine::MaxErrorInfo& error) {
    if (auto self = unit(id)) self->HandleLoadFailed(error);
  });
  events.OnAdDisplayFailedEvent.Add(
      [unit](const std::string& id, const engine::MaxErrorInfo& error, const engine::MaxAdInfo& info) {
        if (auto self = unit(id)) self->HandleDisplayFailed(error, info);
      });
  events.OnAdDisplayedEvent.Add([unit](const std::string& id, const engine::MaxAdInfo& info) {
    if (auto self = unit(id)) self->HandleDisplayed(info);
  });
  events.OnAdClickedEvent.Add([unit](const std::string& id, const engine::MaxAdInfo& info) {
    if (auto self = unit(id)) self->HandleClicked(info);
  });
  events.OnAdHiddenEvent.Add([unit](const std::string& id, const engine::MaxAdInfo& info) {
    if (auto self = unit(id)) self->HandleHidden(info);
  });
  if (format_ == Format::Rewarded) {
    events.OnAdReceivedRewardEvent.Add(
        [unit](const std::string& id, const engine::MaxReward& reward, const engine::MaxAdInfo& info) {
          if (auto self = unit(id)) self->HandleReward(reward, info);
        });
  }
}

void MaxFullscreenAd::LoadUnlessThrottled() {
  if (Throttle->IsThrottled("")) {
    QORLog::Info(LogName() + "is throttled; not loading");
    return;
  }
  Load();
}

void MaxFullscreenAd::ReloadUnlessThrottled() {
  if (Throttle->IsThrottled("")) {
    QORLog::Info(LogName() + "is throttled; not reloading");
    return;
  }
  Load();
}

void MaxFullscreenAd::Load() {
  QORLog::Info(LogName() + "loading");
  RequestId = Utils::getuuId();
  ADEventTracker::OnRequest(UnitType, RequestId, SceneName, std::string(kNetworkLabel));
  Loads.Started();
  switch (format_) {
    case Format::Rewarded:
      engine::MaxSdk::LoadRewardedAd(AdInfo.adUnitId);
      break;
    case Format::Interstitial:
      engine::MaxSdk::LoadInterstitial(AdInfo.adUnitId);
      break;
    case Format::AppOpen:
      engine::MaxSdk::LoadAppOpenAd(AdInfo.adUnitId);
      break;
  }
}

void MaxFullscreenAd::LoadUnlessBusy() {
  if (Loads.Idle()) Load();
}

bool MaxFullscreenAd::IsReady() {
  switch (format_) {
    case Format::Rewarded:
      return engine::MaxSdk::IsRewardedAdReady(AdInfo.adUnitId);
    case Format::Interstitial:
      return engine::MaxSdk::IsInterstitialReady(AdInfo.adUnitId);
    case Format::AppOpen:
      return engine::MaxSdk::IsAppOpenAdReady(AdInfo.adUnitId);
  }
  return false;
}

void MaxFullscreenAd::MaxShow() {
  closed_ = false;
  switch (format_) {
    case Format::Rewarded:
      engine::MaxSdk::ShowRewardedAd(AdInfo.adUnitId);
      break;
    case Format::Interstitial:
      engine::MaxSdk::ShowInterstitial(AdInfo.adUnitId);
      break;
    case Format::AppOpen:
      engine::MaxSdk::ShowAppOpenAd(AdInfo.adUnitId);
      break;
  }
}

bool MaxFullscreenAd::TakeShowPending() {
  bool pending = ShowPending;
  ShowPending = false;
  return pending;
}

double MaxFullscreenAd::GetPrice(const std::string& scene) {
  if (Throttle->MatchesNetworkName(AdInfo.networkName) && Throttle->IsThrottled(scene)) return -1;
  if (IsReady()) return AdInfo.revenue;
  if (Throttle->IsThrottled(scene)) {
    QORLog::Info(LogName() + "throttled for scene " + scene);
    return -1;
  }
  return 0;
}

bool MaxFullscreenAd::Online() const {
  return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool MaxFullscreenAd::OnEditor() const { return engine::Application::isEditor(); }

void MaxFullscreenAd::BeginShow(const std::string& scene, ADDelegate reward, ADDelegate fail, ADDelegate hide) {
  SceneName = scene;
  onReward = std::move(reward);
  onFail = std::move(fail);
  onHide = std::move(hide);
}

void MaxFullscreenAd::ScheduleRetry() {
  Loads.Failed(LogName(), [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->Load();
  });
}

void MaxFullscreenAd::CountClick(const std::string& network) {
  if (Throttle->MatchesNetworkName(network)) {
    Throttle->IncrementHitCount();
    if (LastClickedRequestId == RequestId) {
      ClickCount += 1;
    } else {
      LastClickedRequestId = RequestId;
      ClickCount = 1;
    }
  }
  QORLog::Info(LogName() + "clicked (" + network + ")");
  ADEventTracker::OnClicked(UnitType, RequestId, SceneName, network);
}

void MaxFullscreenAd::CountImpression(const std::string& network, bool rewarded) {
  ADEventTracker::OnImpression(UnitType, RequestId, SceneName, network);
  AdCounters::CountImpression(rewarded);
  if (Throttle->MatchesNetworkName(network)) Throttle->IncrementShowCount();
}

}  // namespace QOR

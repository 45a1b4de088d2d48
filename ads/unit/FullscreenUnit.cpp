/*
 * Takes one ad from request to close and turns the network's reports into tracking, revenue and
 * game callbacks. Init creates the throttle that the other methods use without a check, so it must
 * come first. Load leads through RequestAd to NetworkLoad, the answers return through the Handle*
 * calls, and a close or failed show starts the next load. RequestId, SceneName and AdInfo are
 * shared by these steps, so an event carries what they hold when it is sent. Once a rewarded show
 * has gone out, request_ runs its callbacks; other formats run theirs from here.
 */
#include "ads/unit/FullscreenUnit.h"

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

void Run(const ADDelegate& callback, const std::string& text) {
  if (callback) callback(text);
}

// What each format takes from the rules and names in its revenue record.
struct FormatFacts {
  std::string ThrottleConfig::*unitId;
  std::string_view revenueEvent;
  std::string_view formatText;
};

const FormatFacts& FactsOf(UnitFormat format) {
  static const FormatFacts rewarded{&ThrottleConfig::videoUnitId, AdRevenue::kRewardedRevenueEvent, "REWARDED"};
  static const FormatFacts interstitial{&ThrottleConfig::insUnitId, AdRevenue::kInterstitialRevenueEvent, "INTER"};
  static const FormatFacts appOpen{&ThrottleConfig::openUnitId, AdRevenue::kOpenAdRevenueEvent, "APPOPEN"};
  return ByFormat(format, rewarded, interstitial, appOpen);
}

bool Online() { return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable; }

}  // namespace

// The id is set at once so that a show failing before any load still has one for its event.
FullscreenUnit::FullscreenUnit(UnitOptions options) : options_(std::move(options)), RequestId(Utils::getuuId()) {}

void FullscreenUnit::Init(const ThrottleConfig& config) {
  Throttle = std::make_unique<AdThrottle>(config);
  AdInfo = GGAdInfo{};
  AdInfo.adUnitId = config.*FactsOf(options_.format).unitId;
  AdInfo.floorPrice = config.floorPrice;
  // Comes after the throttle and AdInfo are filled and before the first load, so reports of that
  // load find everything in place.
  Connect();
  LoadUnlessThrottled("loading");
}

void FullscreenUnit::OnMain(std::weak_ptr<FullscreenUnit> unit, std::function<void(FullscreenUnit&)> step) {
  MainThreadDispatcher::Enqueue([unit = std::move(unit), step = std::move(step)] {
    // The queued step holds only a weak reference: a unit destroyed before its turn is skipped,
    // and the lock keeps a living one until the step ends.
    if (auto self = unit.lock()) step(*self);
  });
}

void FullscreenUnit::LoadUnlessThrottled(std::string_view what) {
  // Asks with an empty scene, as no show is involved. A throttled unit sets no timer here.
  if (Throttle->IsThrottled("")) {
    QORLog::Info(LogName() + "is throttled; not " + std::string(what));
    return;
  }
  Load();
}

void FullscreenUnit::Load() {
  QORLog::Info(LogName() + "loading");
  NetworkDiscard();
  Loads.Started();  // outstanding from here, so a back-off reload waits
  if (!options_.queuesLoadRequest) return RequestAd();
  OnMain(weak_from_this(), [](FullscreenUnit& self) { self.RequestAd(); });
}

void FullscreenUnit::RequestAd() {
  // One id per request: load, impression and click events share it until the next request replaces
  // it.
  RequestId = Utils::getuuId();
  ADEventTracker::OnRequest(options_.unitType, RequestId, SceneName, options_.network);
  // Set again because, when the request was queued, a report from an earlier load may have cleared
  // the flag in between.
  Loads.Started();
  // Stays last, so a network that reports before returning finds the new id and the flag already
  // set.
  NetworkLoad();
}

void FullscreenUnit::HandleLoaded(double revenue, const std::string& servedBy) {
  const std::string network = NetworkOf(servedBy);
  QORLog::Info(LogName() + "loaded from " + network + " at " + AdText::Number(revenue));
  AdInfo.revenue = revenue;
  AdInfo.networkName = network;
  Loads.Loaded();
  ADEventTracker::OnLoaded(options_.unitType, RequestId, SceneName, network);
}

void FullscreenUnit::HandleLoadFailed(const std::string& code, const std::string& message) {
  QORLog::LogWarning(LogName() + "load failed " + code + " " + message);
  // Code 3 with the message "no fill" is tracked as "load failed: 3 - no fill".
  ADEventTracker::OnLoadFailure(options_.unitType, RequestId, SceneName,
                                std::string(kLoadFailurePrefix) + code + std::string(kLoadFailureSeparator) + message,
                                options_.network);
  ScheduleRetry();
}

void FullscreenUnit::ScheduleRetry() {
  Loads.Failed(LogName(), [weak = weak_from_this()] {
    auto self = weak.lock();
    // A load started meanwhile, or its ad, stays.
    if (!self || self->Loads.Loading() || self->IsReady()) return;
    self->Load();
  });
}

// Reads and clears in one step, so one show is reported as pending at most once.
bool FullscreenUnit::TakeShowPending() { return std::exchange(ShowPending, false); }

// Gives -1 when throttled, 0 when nothing is ready, otherwise a price. With bidsOverFloor and a
// floor of 0.5, a revenue of 0.5 gives 99999 and 0.4 gives 0.4; without the option the revenue is
// returned as it is.
double FullscreenUnit::GetPrice(const std::string& scene) {
  // A ready ad is held back only if its network is one the throttle matches; an ad from another
  // network keeps its price even while the scene is throttled.
  if (Throttle->MatchesNetworkName(AdInfo.networkName) && Throttle->IsThrottled(scene)) return -1;
  if (IsReady()) {
    if (options_.bidsOverFloor && AdInfo.revenue >= AdInfo.floorPrice) return kOverFloorPrice;
    return AdInfo.revenue;
  }
  const bool throttled = Throttle->IsThrottled(scene);
  QORLog::Info(LogName() + (throttled ? "throttled for scene " : "not ready for scene ") + scene);
  return throttled ? -1 : 0;
}

void FullscreenUnit::ShowAd(const std::string& scene, ADDelegate reward, ADDelegate fail, ADDelegate hide) {
  // Settles the earlier rewarded show first, because its hooks read SceneName for their events and
  // the next line overwrites it. This happens even if the new show then fails.
  if (auto earlier = std::exchange(request_, nullptr)) earlier->Supersede();
  SceneName = scene;
  onReward = std::move(reward);
  onFail = std::move(fail);
  onHide = std::move(hide);
  if (engine::Application::isEditor()) {
    QORLog::Info(LogName() + "editor: no ad");
    // In the editor the show succeeds at once: no request is made, no event is sent and the
    // network is not called.
    Run(rewarded() ? onReward : onHide, SceneName);
    return;
  }
  if (!Online()) {
    ADEventTracker::OnTriggeredFail(options_.unitType, RequestId, SceneName, std::string(kNoNetworkReason));
    Run(onFail, SceneName);
    return;
  }
  if (!IsReady()) {
    QORLog::Info(LogName() + "not ready to show");
    // Idle keeps this from doubling a load under way or cutting short a back-off wait. A rewarded
    // unit starts no load here.
    if (!rewarded() && Loads.Idle()) Load();
    Run(onFail, SceneName);
    ADEventTracker::OnTriggeredFail(options_.unitType, RequestId, SceneName, std::string(kNotReadyReason));
    return;
  }
  // A new show: its own close and, on the rewarded unit, its own outcome.
  closeHandled_ = false;
  if (rewarded()) {
    // Created before NetworkShow, so a reward or failure reported from inside that call reaches
    // this show's request.
    request_ = NewRewardedRequest();
    ADEventTracker::OnTriggeredSuccess(options_.unitType, RequestId, SceneName);
  }
  NetworkShow();
  if (!rewarded()) ADEventTracker::OnTriggeredSuccess(options_.unitType, RequestId, SceneName);
  if (engine::Application::platform() == engine::RuntimePlatform::Android) ShowPending = true;
}

void FullscreenUnit::HandleShown(const std::string& servedBy) {
  QORLog::Info(LogName() + "shown");
  const std::string network = NetworkOf(servedBy);
  ADEventTracker::OnImpression(options_.unitType, RequestId, SceneName, network);
  // Only matching networks use up the throttle's show count, while the impression counter below
  // takes each one.
  if (Throttle->MatchesNetworkName(network)) Throttle->IncrementShowCount();
  AdCounters::CountImpression(rewarded());
  IsShowing = true;
  Analytics::AFTrack(std::string(kImpressionEvent), nullptr);
  // Every ad on screen restarts the game's interstitial interval.
  Events::OnAdShow(true);
  if (options_.reportsImpressionRevenue) ReportAdRevenue(network);
}

void FullscreenUnit::ReportAdRevenue(const std::string& network) {
  AdInfoExtra extra;
  extra.requestId = RequestId;
  // Still the price from HandleLoaded, since AdInfo is emptied only at the close.
  extra.revenue = AdInfo.revenue;
  extra.networkName = network;
  const FormatFacts& facts = FactsOf(options_.format);
  extra.adFormat = facts.formatText;
  AdRevenue::ReportImpression(facts.revenueEvent, extra, options_.raisesRevenuePaid);
}

void FullscreenUnit::HandleClicked(const std::string& servedBy) {
  const std::string network = NetworkOf(servedBy);
  if (Throttle->MatchesNetworkName(network)) {
    Throttle->IncrementHitCount();
    // Counts clicks per request: two clicks on one id give 2, and the first click on the next id
    // starts again at 1. The throttle's hit count rises with each of them.
    if (LastClickedRequestId == RequestId) {
      ClickCount += 1;
    } else {
      LastClickedRequestId = RequestId;
      ClickCount = 1;
    }
  }
  QORLog::Info(LogName() + "clicked (" + network + ")");
  ADEventTracker::OnClicked(options_.unitType, RequestId, SceneName, network);
}

void FullscreenUnit::OnPause(bool paused) {
  // A resume before HandleShown does nothing, because IsShowing is still false.
  if (options_.closesOnResume && !paused && IsShowing) HandleClosed(AdInfo.networkName);
}

void FullscreenUnit::HandleClosed(const std::string& servedBy) {
  if (closeHandled_) return;  // a resume and the network's close both close
  // Set before any callback runs. It also starts out true and is set by a failed show, so a close
  // without an open show is ignored.
  closeHandled_ = true;
  IsShowing = false;
  QORLog::Info(LogName() + "closed");
  const std::string network = NetworkOf(servedBy);
  if (rewarded()) {
    CloseRewarded(network);
  } else {
    RunHide();
  }
  // Emptied before the reload, which could otherwise have its new price and network wiped if the
  // load were reported at once.
  AdInfo.revenue = 0;
  AdInfo.networkName.clear();
  // Handed over before the reload decision, so the throttle has this show's clicks when it is
  // asked. The count then restarts at 0.
  Throttle->RecordValue(network, ClickCount);
  ClickCount = 0;
  LoadUnlessThrottled("reloading");
  Events::OnAdShow(false);
}

void FullscreenUnit::CloseRewarded(const std::string& network) {
  // With this option the event is sent at the close whether or not a reward came; with AtOutcome
  // the paid hook sends it instead.
  if (options_.rewardedFunnel == RewardedFunnel::AtEveryClose) {
    ADEventTracker::OnRewarded(options_.unitType, RequestId, SceneName, network);
  }
  if (request_) request_->Close();
}

void FullscreenUnit::RunHide() {
  // Run directly, the callback comes before AdInfo is emptied and the reload decided; queued, it
  // comes after HandleClosed is done.
  if (!options_.queuesHide) return Run(onHide, SceneName);
  // The show that closed, whatever shows meanwhile.
  if (onHide) MainThreadDispatcher::Enqueue([hide = onHide, scene = SceneName] { hide(scene); });
}

void FullscreenUnit::HandleReward(const std::string& detail) {
  QORLog::Info(LogName() + "reward reported" + (detail.empty() ? "" : ": " + detail));
  // One reward per show; the request counts the one it takes.
  if (request_) request_->Reward();
}

int FullscreenUnit::GetRewardCount() const { return engine::PlayerPrefs::GetInt(options_.rewardCountKey, 0); }

std::shared_ptr<RewardedRequest> FullscreenUnit::NewRewardedRequest() {
  std::weak_ptr<FullscreenUnit> weak = weak_from_this();
  RewardedRequest::Hooks hooks;
  // Captures the key by value and not the unit, so the reward is counted even if the unit is gone.
  // A missing key reads as 0, making the first reward 1.
  hooks.rewarded = [key = options_.rewardCountKey] {
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
    Analytics::AFTrack(std::string(kRewardEvent), nullptr);
  };
  const bool atOutcome = options_.rewardedFunnel == RewardedFunnel::AtOutcome;
  if (atOutcome) {
    hooks.paid = [weak] {
      auto self = weak.lock();
      if (!self) return;
      ADEventTracker::OnRewarded(self->options_.unitType, self->RequestId, self->SceneName, self->GetNetworkName());
    };
  }
  hooks.notRewarded = [weak, atOutcome] {
    auto self = weak.lock();
    if (!self) return;
    QORLog::Info(self->LogName() + "closed without reward");
    if (!atOutcome) return;
    ADEventTracker::OnShowFailure(self->options_.unitType, self->RequestId, self->SceneName, std::string(kNotRewarded),
                                  self->GetNetworkName());
  };
  // The request gets its own copies of the callbacks, so a later ShowAd that replaces the members
  // leaves this show's outcome alone.
  return std::make_shared<RewardedRequest>(SceneName, RewardedRequest::Callbacks{onReward, onFail, onHide},
                                           std::move(hooks));
}

void FullscreenUnit::HandleShowFailed(const std::string& code, const std::string& message,
                                      const std::string& servedBy) {
  QORLog::Error(LogName() + "show failed " + code + " " + message);
  // Marks the show as finished, so neither a close reported after the failure nor a resume runs
  // the close steps.
  closeHandled_ = true;
  IsShowing = false;
  const std::string network = NetworkOf(servedBy);
  ADEventTracker::OnShowFailure(options_.unitType, RequestId, SceneName, message, network);
  if (rewarded()) ADEventTracker::OnTriggeredFail(options_.unitType, RequestId, SceneName, message);
  Events::OnAdShow(false);
  // Reloading before the fail callback: one that shows again finds the load
  // outstanding and starts no second.
  Load();
  if (!rewarded()) return Run(onFail, SceneName);
  if (request_) request_->ShowFailed();
}

}  // namespace QOR

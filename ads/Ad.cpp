/*
 * Starts the ad networks and files the units they yield in the process-wide AdState. Init prepares
 * the host object, starts MAX and requests the ad strategy, the bidding switch and the common
 * configuration; each answer comes back through a callback into an Apply method. The ad strategy
 * can start Bigo and NetMarvel, while StartThrottle, which needs Init to have run, adds further
 * MAX units. Units join one list per format, and the accessors at the end return a separate
 * current unit for each format.
 */
#include "ads/Ad.h"

#include <exception>

#include "ads/AdRevenue.h"
#include "ads/AdState.h"
#include "ads/AdText.h"
#include "ads/bigo/BigoAdapters.h"
#include "ads/max/MaxBannerAd.h"
#include "ads/max/MaxInterstitialAd.h"
#include "ads/max/MaxOpenAd.h"
#include "ads/max/MaxRewardVideoAd.h"
#include "ads/netmarvel/NMAds.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/vendor/AttributionSdk.h"
#include "engine/vendor/BigoSdk.h"
#include "engine/vendor/RevenueSdk.h"
#include "sdk/MainThreadDispatcher.h"
#include "sdk/QORConfig.h"
#include "sdk/QORLog.h"
#include "sdk/http/HttpStrategy.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

// Elsewhere the MAX units are made without waiting for the SDK, and the ad strategy, bidding and
// common configuration requests are not sent.
bool OnDevice() {
  auto p = engine::Application::platform();
  return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhonePlayer;
}

// A function set through SetStrategyFetch takes precedence over the service. With neither
// available, completed runs before this returns, with false and a null list, so handlers must
// accept null and must not count on a delay.
void Fetch(std::string_view code, OnStrategyCompleted completed) {
  if (AdState::Get().fetch) return AdState::Get().fetch(K(code), std::move(completed));
  HttpStrategy* strategy = HttpStrategy::Instance();
  if (!strategy) {
    if (completed) completed(false, nullptr);
    return;
  }
  strategy->Fetch(K(code), std::move(completed));
}

// Every non-empty value under key in a strategy answer, with its strategy id.
template <class F>
void ForEachValue(const std::vector<VokData>* entries, std::string_view key, F&& use) {
  if (!entries) return;
  for (const VokData& entry : *entries) {
    for (const VokKeyValue& field : entry.fields) {
      if (field.fkey != key || field.fvalue.empty()) continue;
      // The try sits inside the loops so that one bad value does not cost the others their turn.
      // Whatever use changed before it threw stays changed.
      try {
        use(entry, field.fvalue);
      } catch (const std::exception& e) {
        QORLog::Error("[Ad] skipped a malformed " + K(key) + " value: " + e.what());
      }
    }
  }
}

// The configuration list inside one strategy value.
std::vector<ThrottleConfig> ReadConfigList(const std::string& value) {
  // Given {"configs": [...]} this returns the entries, and given {} an empty list. Anything but an
  // object throws, and since callers assign the result, a throw leaves their previous list in
  // place; ForEachValue logs it.
  Json object = Json::parse(value);
  if (!object.is_object()) throw std::invalid_argument("the value is not an object");
  auto it = object.find(K(Ad::kConfigListMember));
  if (it == object.end()) return {};
  return Json::parse(it->dump()).get<std::vector<ThrottleConfig>>();
}

// Exempt rules with the default pairs, as the built-in units run.
ThrottleConfig ExemptConfig() {
  // The unit ids are left for the caller to fill in; InitMaxMediation and OnBigoInitialized both
  // start from this.
  ThrottleConfig c;
  c.networkCheck = 0;
  c.SetClickRateRule(Ad::kDefaultClickRateRule);
  c.SetMultiClickRule(Ad::kDefaultMultiClickRule);
  c.exempt = true;
  c.maxDailyShows = -1;
  return c;
}

// A new unit joins its format's price choice; given a slot, it becomes the
// format's current unit before its first load starts.
template <class Unit, class Format>
void JoinChoice(std::vector<std::shared_ptr<Format>>& units, const ThrottleConfig& config,
                std::shared_ptr<Format>* current = nullptr) {
  auto unit = std::make_shared<Unit>();
  if (current) *current = unit;
  unit->Init(config);
  // The list gets the unit only after Init returns, so code that walks the list during Init does
  // not meet it yet. Slot and list share ownership: replacing the slot later does not destroy the
  // unit.
  units.push_back(std::move(unit));
}

}  // namespace

// Init reads this handle once the component has been added and starts no network while it is
// empty.
void Ad::Awake() { AdState::Get().instance = this; }

// Repeated calls reuse the host but send the strategy requests again. Flags in AdState keep the
// called methods from making the MAX units or adding their event handlers twice.
void Ad::Init() {
  AdState& s = AdState::Get();
  if (engine::Application::isEditor() || QORConfig::MaxAppKey().empty()) {
    QORLog::Info("[Ad] the ad layer does not start here (editor, or no MAX key)");
    return;
  }
  // StartThrottle does nothing until this is set.
  s.started = true;
  if (!s.isInitialized) {
    engine::GameObject* host = engine::GameObject::Find(kObjectName);
    if (!host) {
      host = engine::GameObject::Create(kObjectName);
      engine::DontDestroyOnLoad(host);
    }
    // The host may have been found rather than created, so each component is added only if it is
    // not there yet.
    if (!host->GetComponent<Ad>()) host->AddComponent<Ad>();
    if (!host->GetComponent<MainThreadDispatcher>()) host->AddComponent<MainThreadDispatcher>();
    s.isInitialized = true;
  }
  Ad* ad = s.instance.Get();
  if (!ad) return;
  ad->InitMaxMediation();
  ad->FetchAdStrategy();
  FetchBiddingSwitch();
  // The listener goes in before the request: a fetch that answers at once raises the listeners
  // inside FetchCommonConfig, and one added afterwards would miss that.
  AddCommonConfigListener(&EnableRevenueForwarding);
  FetchCommonConfig();
}

void Ad::InitMaxMediation() {
  ThrottleConfig config = ExemptConfig();
  config.videoUnitId = QORConfig::VideoUnitId();
  config.insUnitId = QORConfig::InsUnitId();
  config.openUnitId = QORConfig::OpenUnitId();
  config.bannerUnitId = QORConfig::BannerUnitId();
  // No SDK is initialised here, so no event would come; the units are made directly.
  if (!OnDevice()) {
    OnMaxSdkInitialized(config);
    return;
  }
  QORLog::Info("[Ad] starting the MAX SDK");
  AdState& s = AdState::Get();
  // Event handlers add up, so a second pass would report each revenue twice. They are added before
  // InitializeSdk so that the initialised event finds its handler, and the lambda copies config
  // because it outlives this call.
  if (!s.maxHandlerAdded) {
    s.maxHandlerAdded = true;
    engine::MaxSdk::OnSdkInitializedEvent().Add(
        [config](const engine::MaxSdkConfiguration&) { OnMaxSdkInitialized(config); });
    engine::MaxSdk::Interstitial().OnAdRevenuePaidEvent.Add(&AdRevenue::OnInterstitialRevenuePaid);
    engine::MaxSdk::Rewarded().OnAdRevenuePaidEvent.Add(&AdRevenue::OnRewardedRevenuePaid);
    engine::MaxSdk::Banner().OnAdRevenuePaidEvent.Add(&AdRevenue::OnBannerRevenuePaid);
    engine::MaxSdk::AppOpen().OnAdRevenuePaidEvent.Add(&AdRevenue::OnOpenAdRevenuePaid);
  }
  engine::MaxSdk::SetVerboseLogging(QORConfig::IsDebug());
  engine::MaxSdk::SetSdkKey(QORConfig::MaxAppKey());
  engine::MaxSdk::InitializeSdk();
}

void Ad::OnMaxSdkInitialized(const ThrottleConfig& config) {
  AdState& s = AdState::Get();
  // Guards against a repeated initialised event, which would otherwise add a second set of units
  // to the price choice.
  if (s.maxUnitsMade) return;
  s.maxUnitsMade = true;
  QORLog::Info("[Ad] MAX initialised; creating the ad units");
  JoinChoice<MaxInterstitialAd>(s.interstitialUnits, config, &s.interstitial);
  JoinChoice<MaxRewardVideoAd>(s.rewardedUnits, config, &s.rewardVideo);
  // Banners have a slot but no list, as they take no part in the price choice. The slot is filled
  // before Init, the same order as in JoinChoice.
  auto banner = std::make_shared<MaxBannerAd>();
  s.banner = banner;
  banner->Init(config);
  // Only the app-open unit depends on its id. Without one the slot is not filled here, and
  // OpenAd() returns null for as long as it stays empty.
  if (!config.openUnitId.empty()) JoinChoice<MaxOpenAd>(s.openAdUnits, config, &s.openAd);
}

void Ad::FetchAdStrategy() {
  if (!OnDevice()) return;
  // The answer may arrive after this component is gone. The handle then tests false and the answer
  // is dropped, where a captured this would dangle.
  engine::Handle<Ad> self(this);
  Fetch(kAdStrategyCode, [self](bool success, const std::vector<VokData>* entries) {
    if (self) self->ApplyAdStrategy(success, entries);
  });
}

void Ad::ApplyAdStrategy(bool success, const std::vector<VokData>* entries) {
  if (!success) return;
  ForEachValue(entries, kAdStrategyKey, [this](const VokData&, const std::string& value) {
    // Stored before any network starts, because OnBigoInitialized reads the list again later. Each
    // value replaces the whole list, so with several the last one stays.
    strategyConfigs = ReadConfigList(value);
    QORLog::Info("[Ad] ad strategy applied: " + std::to_string(strategyConfigs.size()) + " networks");
    for (const ThrottleConfig& config : strategyConfigs) {
      // A partial match that ignores case: a network called "Bigo Ads" is found by the tag "bigo".
      if (StringCategory::ContainsIgnoreCase(config.network, kBigoTag)) {
        StartBigo(config);
        break;
      }
      if (StringCategory::ContainsIgnoreCase(config.network, kNetMarvelTag)) InitNetMarvel(config);
    }
  });
}

void Ad::StartBigo(const ThrottleConfig& config) {
  AdState& s = AdState::Get();
  // The flag is set at the first start and not cleared here, so a later strategy answer does not
  // initialise Bigo again.
  if (s.bigoStarted) return;
  s.bigoStarted = true;
  QORLog::Info("[Ad] starting Bigo Ads");
  engine::BigoSdkConfig bigo;
  bigo.appId = config.appId;
  bigo.debugLog = QORConfig::IsDebug();
  if (!config.bigoExtra.empty()) bigo.extras[K(kBigoExtraKey)] = config.bigoExtra;
  engine::Handle<Ad> self(this);
  engine::BigoSdk::OnInitializationFinished().Add([self] {
    if (self) self->OnBigoInitialized();
  });
  engine::BigoSdk::Initialize(bigo);
}

void Ad::OnBigoInitialized() {
  ThrottleConfig merged;
  for (const ThrottleConfig& c : strategyConfigs) {
    if (!StringCategory::ContainsIgnoreCase(c.network, kBigoTag)) continue;
    merged.videoUnitId = c.videoUnitId;
    merged.insUnitId = c.insUnitId;
    merged.openUnitId = c.openUnitId;
    merged.floorPrice = c.floorPrice;
  }
  ThrottleConfig config = ExemptConfig();
  config.videoUnitId = merged.videoUnitId;
  config.insUnitId = merged.insUnitId;
  config.openUnitId = merged.openUnitId;
  config.floorPrice = merged.floorPrice;
  QORLog::Info("[Ad] Bigo Ads initialised; floor " + AdText::Number(config.floorPrice));
  AdState& s = AdState::Get();
  // The Bigo rewarded and interstitial units take over the current slots. MAX units made earlier
  // stay in the lists and in the price choice, but if MAX initialises after Bigo, its units take
  // the slots instead. The app-open unit joins only the list.
  JoinChoice<BigoRewardVideoAdapter>(s.rewardedUnits, config, &s.rewardVideo);
  JoinChoice<BigoInterstitialAdapter>(s.interstitialUnits, config, &s.interstitial);
  JoinChoice<BigoOpenAdapter>(s.openAdUnits, config);
}

static_assert(NetMarvelUnit::kNetworkName == Ad::kNetMarvelTag, "a pause finds NetMarvel units by this name");

// Takes the configuration by value, since exempt is changed below and the entry in strategyConfigs
// must keep its own setting.
void Ad::InitNetMarvel(ThrottleConfig config) {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  AdState& s = AdState::Get();
  // insert reports false for a trio already seen, so a repeated strategy answer adds no
  // duplicates. The line breaks keep different ids apart: "ab" + "c" and "a" + "bc" would
  // otherwise give the same key.
  if (!s.netMarvelUnits.insert(config.videoUnitId + "\n" + config.insUnitId + "\n" + config.appId).second) return;
  QORLog::Info("[Ad] starting NetMarvel");
  config.exempt = true;
  // An empty app id skips the SDK start but not the units below.
  if (!config.appId.empty()) SdkMgr::Init(config.appId);
  JoinChoice<NMVideoAd>(s.rewardedUnits, config);
  JoinChoice<NMInterstitiaAd>(s.interstitialUnits, config);
}

void Ad::FetchBiddingSwitch() {
  // Reset before the request, so a failed or absent answer leaves the default switch rather than
  // an earlier one.
  AdState::Get().biddingSwitch = TypeBidding{};
  if (!OnDevice()) return;
  Fetch(kBiddingCode, &ApplyBiddingSwitch);
}

void Ad::ApplyBiddingSwitch(bool success, const std::vector<VokData>* entries) {
  if (!success) return;
  ForEachValue(entries, kBiddingKey, [](const VokData& entry, const std::string& value) {
    AdState::Get().biddingSwitch = Json::parse(value).get<TypeBidding>();
    // Reached only when the value above parsed, so a malformed one does not change the reported
    // strategy id.
    Analytics::UpdateStrategyID(entry.vid);
    QORLog::LogSerialize("[Ad] bidding switch: ", AdState::Get().biddingSwitch);
  });
}

void Ad::AddCommonConfigListener(std::function<void()> listener) {
  AdState& s = AdState::Get();
  // Two std::function objects cannot be compared, so target() looks for the plain function pointer
  // inside; for a lambda it gives null. EnableRevenueForwarding is keyed by its address, so
  // repeated calls of Init register it once. Other listeners are added on every call.
  if (listener.target<void (*)()>() && *listener.target<void (*)()>() == &EnableRevenueForwarding) {
    s.commonConfigListeners.AddOnce(reinterpret_cast<const void*>(&EnableRevenueForwarding), std::move(listener));
    return;
  }
  s.commonConfigListeners.Add(std::move(listener));
}

void Ad::FetchCommonConfig() {
  if (!OnDevice()) return;
  Fetch(kCommonCode, &ApplyCommonConfig);
}

void Ad::ApplyCommonConfig(bool success, const std::vector<VokData>* entries) {
  if (!success) return;
  ForEachValue(entries, kCommonKey, [](const VokData&, const std::string& value) {
    AdState& s = AdState::Get();
    // Stored before the listeners run, because EnableRevenueForwarding reads it from AdState.
    s.commonConfig = Json::parse(value).get<AdCommonConfig>();
    QORLog::LogSerialize("[Ad] common configuration: ", *s.commonConfig);
    if (s.commonConfigListeners.Count() > 0) s.commonConfigListeners.Raise();
  });
}

void Ad::EnableRevenueForwarding() {
  AdState& s = AdState::Get();
  // The flag stays unset while the configuration is missing or says no, so a later answer can
  // still turn forwarding on. Once on, it is not undone by an answer that says no.
  if (!s.commonConfig || !s.commonConfig->forwardRevenue || s.revenueForwarding) return;
  // Once per process: a second registration would report every revenue twice.
  s.revenueForwarding = true;
  QORLog::Info("[Ad] forwarding ad revenue");
  for (engine::MaxAdEvents* events : {&engine::MaxSdk::Rewarded(), &engine::MaxSdk::Interstitial(),
                                      &engine::MaxSdk::Banner(), &engine::MaxSdk::AppOpen()}) {
    events->OnAdRevenuePaidEvent.Add(&ForwardRevenueToMBridge);
  }
}

// Runs in addition to the AdRevenue handlers added in InitMaxMediation, not in place of them.
void Ad::ForwardRevenueToMBridge(const std::string& unitId, const engine::MaxAdInfo& info) {
  QORLog::Info("[Ad] revenue of " + unitId + " (" + info.AdFormat + ") forwarded");
  engine::RevenueParams params;
  params.attributionPlatform = engine::RevenueAttributionPlatform::AppsFlyer;
  params.attributionUserId = engine::AttributionSdk::getDeviceId();
  params.maxAdInfo = info;
  engine::RevenueSdk::TrackRevenue(params);
}

void Ad::StartThrottle() {
  if (!AdState::Get().started) {
    QORLog::Info("[Ad] throttle strategy skipped: the ad layer did not start");
    return;
  }
  QORLog::Info("[Ad] throttle strategy requested");
  // The callback captures nothing and works on AdState alone, so it needs no handle to the
  // component.
  Fetch(kThrottleCode, [](bool success, const std::vector<VokData>* entries) {
    if (!success || !entries || entries->empty()) return;
    ForEachValue(entries, kThrottleKey, [](const VokData&, const std::string& value) { ApplyThrottleStrategy(value); });
  });
}

void Ad::ApplyThrottleStrategy(const std::string& value) {
  AdState& s = AdState::Get();
  s.throttleConfigs = ReadConfigList(value);
  // No slot is passed, so the current units stay as they are and these only widen the choice. An
  // entry with both ids yields two units, one with only a video id yields one, and one with
  // neither yields none.
  for (const ThrottleConfig& config : s.throttleConfigs) {
    if (!config.insUnitId.empty()) JoinChoice<MaxInterstitialAd>(s.interstitialUnits, config);
    if (!config.videoUnitId.empty()) JoinChoice<MaxRewardVideoAd>(s.rewardedUnits, config);
  }
  QORLog::Info("[Ad] throttle strategy applied: " + std::to_string(s.throttleConfigs.size()) + " entries");
}

void Ad::OnApplicationPause(bool paused) {
  // InitNetMarvel adds a rewarded unit each time it makes units, so an empty rewarded list means
  // it has made none to notify.
  if (OnDevice() && !AdState::Get().rewardedUnits.empty()) NotifyPauseToAds(paused);
}

void Ad::NotifyPauseToAds(bool paused) {
  AdState& s = AdState::Get();
  // The lambda is generic because the three lists hold different unit types. In each list only the
  // first NetMarvel unit is told; a list without one is passed over.
  auto notifyFirst = [paused](const auto& units) {
    for (const auto& unit : units) {
      if (unit->GetNetworkName() == kNetMarvelTag) {
        unit->OnPause(paused);
        return;
      }
    }
  };
  notifyFirst(s.rewardedUnits);
  notifyFirst(s.interstitialUnits);
  notifyFirst(s.openAdUnits);
}

void Ad::ShowMaxMediationDebugger() { engine::MaxSdk::ShowMediationDebugger(); }

bool Ad::CheckBackFromAndroidActivity() {
  AdState& s = AdState::Get();
  if (!s.interstitial || !s.rewardVideo) return false;
  // The rewarded unit is asked only when the interstitial one answers false.
  return s.interstitial->TakeShowPending() || s.rewardVideo->TakeShowPending();
}

namespace {

// The pointer does not own the unit. Fetch it again for each use instead of keeping it, since a
// network that initialises later can replace the slot.
template <class T>
T* Current(const std::shared_ptr<T>& slot, const char* what) {
  if (!slot) QORLog::Error(std::string("[Ad] no ") + what + " unit");
  return slot.get();
}

}  // namespace

iRewarVideoAd* Ad::RewardVideo() { return Current(AdState::Get().rewardVideo, "rewarded"); }
iInterstitialAd* Ad::Interstitial() { return Current(AdState::Get().interstitial, "interstitial"); }
iOpenAd* Ad::OpenAd() { return Current(AdState::Get().openAd, "app-open"); }
iBannerAds* Ad::Banner() { return Current(AdState::Get().banner, "banner"); }
bool Ad::isInitialized() { return AdState::Get().isInitialized; }
Ad* Ad::instance() { return AdState::Get().instance.Get(); }

// These return the live lists, not copies. A unit that joins during a loop over one can invalidate
// the loop's iterators.
const std::vector<std::shared_ptr<iRewarVideoAd>>& Ad::rewardedUnits() { return AdState::Get().rewardedUnits; }
const std::vector<std::shared_ptr<iInterstitialAd>>& Ad::interstitialUnits() {
  return AdState::Get().interstitialUnits;
}
const std::vector<std::shared_ptr<iOpenAd>>& Ad::openAdUnits() { return AdState::Get().openAdUnits; }
const TypeBidding& Ad::biddingSwitch() { return AdState::Get().biddingSwitch; }
const std::optional<AdCommonConfig>& Ad::commonConfig() { return AdState::Get().commonConfig; }
const std::vector<ThrottleConfig>& Ad::throttleConfigs() { return AdState::Get().throttleConfigs; }
const std::string& Ad::code() { return AdState::Get().code; }

// Adds to the list only: Init is not called and the current slot is not touched.
void Ad::AddUnit(std::shared_ptr<iRewarVideoAd> unit) { AdState::Get().rewardedUnits.push_back(std::move(unit)); }
void Ad::AddUnit(std::shared_ptr<iInterstitialAd> unit) { AdState::Get().interstitialUnits.push_back(std::move(unit)); }
void Ad::AddUnit(std::shared_ptr<iOpenAd> unit) { AdState::Get().openAdUnits.push_back(std::move(unit)); }
void Ad::SetBiddingSwitch(const TypeBidding& caps) { AdState::Get().biddingSwitch = caps; }
void Ad::SetStrategyFetch(StrategyFetch fetch) { AdState::Get().fetch = std::move(fetch); }

}  // namespace QOR

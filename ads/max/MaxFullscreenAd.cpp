/*
 * Adapts the shared fullscreen-ad flow to MAX. The constructor picks one table of MAX functions
 * for the format, and load, ready check and show go through it with the unit's own ad id. Connect
 * subscribes to the format's events and turns each into a Handle call, after checking that the
 * unit still exists and that the event is meant for it. What follows from an event is decided in
 * the base class.
 */
#include "ads/max/MaxFullscreenAd.h"

namespace QOR {
namespace {

// Every MAX unit gets the same network label and reward count key, whatever its format or unit
// type.
UnitOptions MaxOptions(UnitFormat format, std::string unitType, bool queuesHide) {
  UnitOptions options;
  options.format = format;
  options.unitType = std::move(unitType);
  options.network = std::string(MaxFullscreenAd::kNetworkLabel);
  options.mediated = true;
  options.rewardCountKey = std::string(MaxFullscreenAd::kRewardCountKey);
  options.queuesHide = queuesHide;
  // As MAX's funnel has always counted its rewarded closes.
  options.rewardedFunnel = RewardedFunnel::AtEveryClose;
  // MAX calls back on the main thread, reports every hide and the revenue of
  // every impression: the other defaults.
  return options;
}

}  // namespace

// The tables are static because each unit keeps a reference to one in calls_ for its whole life.
const MaxFullscreenAd::FormatCalls& MaxFullscreenAd::CallsOf(UnitFormat format) {
  static const FormatCalls rewarded{&engine::MaxSdk::Rewarded, &engine::MaxSdk::LoadRewardedAd,
                                    &engine::MaxSdk::IsRewardedAdReady, &engine::MaxSdk::ShowRewardedAd};
  static const FormatCalls interstitial{&engine::MaxSdk::Interstitial, &engine::MaxSdk::LoadInterstitial,
                                        &engine::MaxSdk::IsInterstitialReady, &engine::MaxSdk::ShowInterstitial};
  static const FormatCalls appOpen{&engine::MaxSdk::AppOpen, &engine::MaxSdk::LoadAppOpenAd,
                                   &engine::MaxSdk::IsAppOpenAdReady, &engine::MaxSdk::ShowAppOpenAd};
  return ByFormat(format, rewarded, interstitial, appOpen);
}

MaxFullscreenAd::MaxFullscreenAd(UnitFormat format, std::string unitType, EventScope events, bool queuesHide)
    : FullscreenUnit(MaxOptions(format, std::move(unitType), queuesHide)),
      calls_(CallsOf(format)),
      everyUnit_(events == EventScope::EveryUnit) {}

void MaxFullscreenAd::Connect() {
  // The handlers stay registered with the SDK, so they hold the unit weakly rather than keep it
  // alive. Without a shared_ptr owning the unit this is empty and every event is dropped.
  std::weak_ptr<MaxFullscreenAd> weak = std::static_pointer_cast<MaxFullscreenAd>(weak_from_this().lock());
  // The unit that an event is for, or null.
  auto unit = [weak](const std::string& id) -> std::shared_ptr<MaxFullscreenAd> {
    auto self = weak.lock();
    // The events of a format are shared by its ad ids, so a unit with OwnUnit scope skips the
    // others': a unit for id A gets null for an event of id B.
    if (!self || (!self->everyUnit_ && id != self->AdInfo.adUnitId)) return nullptr;
    return self;
  };
  engine::MaxAdEvents& events = calls_.events();
  events.OnAdLoadedEvent.Add([unit](const std::string& id, const engine::MaxAdInfo& info) {
    if (auto self = unit(id)) self->HandleLoaded(info.Revenue, info.NetworkName);
  });
  events.OnAdLoadFailedEvent.Add([unit](const std::string& id, const engine::MaxErrorInfo& error) {
    if (auto self = unit(id)) self->HandleLoadFailed(engine::MaxErrorCodeName(error.Code), error.Message);
  });
  events.OnAdDisplayFailedEvent.Add(
      [unit](const std::string& id, const engine::MaxErrorInfo& error, const engine::MaxAdInfo& info) {
        if (auto self = unit(id)) {
          self->HandleShowFailed(engine::MaxErrorCodeName(error.Code), error.Message, self->ShownBy(info));
        }
      });
  events.OnAdDisplayedEvent.Add([unit](const std::string& id, const engine::MaxAdInfo& info) {
    if (auto self = unit(id)) self->HandleShown(self->ShownBy(info));
  });
  events.OnAdClickedEvent.Add([unit](const std::string& id, const engine::MaxAdInfo& info) {
    if (auto self = unit(id)) self->HandleClicked(self->ShownBy(info));
  });
  events.OnAdHiddenEvent.Add([unit](const std::string& id, const engine::MaxAdInfo& info) {
    if (auto self = unit(id)) self->HandleClosed(info.NetworkName);
  });
  // Interstitial and app-open units stop here, as they have no reward to pass on.
  if (options().format != UnitFormat::Rewarded) return;
  events.OnAdReceivedRewardEvent.Add(
      [unit](const std::string& id, const engine::MaxReward& reward, const engine::MaxAdInfo&) {
        // A reward labelled coins with amount 5 becomes the text "coins x5".
        if (auto self = unit(id)) self->HandleReward(reward.Label + " x" + std::to_string(reward.Amount));
      });
}

// Load, ready check and show use the same AdInfo.adUnitId that Connect's filter compares, so
// changing it affects all of them.
void MaxFullscreenAd::NetworkLoad() { calls_.load(AdInfo.adUnitId); }

bool MaxFullscreenAd::IsReady() { return calls_.isReady(AdInfo.adUnitId); }

// No placement and no custom data.
void MaxFullscreenAd::NetworkShow() { calls_.show(AdInfo.adUnitId, "", ""); }

}  // namespace QOR

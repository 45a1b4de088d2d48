// The show half of the ad facade: price-based choice and showing.
#include <memory>
#include <vector>

#include "ads/Ad.h"
#include "ads/AdCounters.h"
#include "ads/AdState.h"
#include "ads/AdText.h"
#include "engine/core/Application.h"
#include "sdk/QORLog.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/util/StringCategory.h"
#include "sdk/util/Utils.h"

namespace QOR {
namespace {

void Run(const Ad::Callback& callback) {
  if (callback) callback();
}

// The editor shows nothing: every request succeeds at once.
bool EditorRule(const Ad::Callback& success) {
  // A true result means the request is finished and the caller must return. The Show methods ask
  // this first, so in the editor no code is drawn, no auction runs and no substitute is counted.
  if (!engine::Application::isEditor()) return false;
  Run(success);
  return true;
}

// Ties the auctions of one show together: SelectByBid and the cross-format choices copy this code
// into their reports, so it must be renewed before a choice is made.
void NewCode() { AdState::Get().code = Utils::getuuId(); }

void ReportBiddingEvent(std::string_view label, const std::string& scene, const AdBiddingEventinfo& auction) {
  StringDictionary info;
  info[K(Ad::kBiddingSceneKey)] = scene;
  info[K(Ad::kBiddingLabelKey)] = K(label);
  info[K(Ad::kBiddingRecordKey)] = auction.ToJson();
  Analytics::Track(K(Ad::kBiddingEvent), info);
}

// The unit of a format with the strictly highest price, the first on a tie;
// only a real bid (above 0) beats the first unit, so of units priced -1 and 0
// the first wins. The auction is reported and the winner becomes the current
// unit. A single unit is taken as it is.
template <class Unit>
std::shared_ptr<Unit> SelectByBid(const std::vector<std::shared_ptr<Unit>>& units, std::shared_ptr<Unit>& slot,
                                  const std::string& scene, std::string_view choiceLabel,
                                  std::string_view reportLabel) {
  // A choice happens on every show; its lines are composed only when written.
  if (QORLog::Active()) QORLog::Info("[Ad] " + K(reportLabel) + " units: " + std::to_string(units.size()));
  // With no unit or just one, no price is asked, no auction is reported and the slot is left as it
  // was.
  if (units.empty()) return nullptr;
  if (units.size() == 1) return units[0];
  std::vector<double> prices(units.size());
  double best = prices[0] = units[0]->GetPrice(scene);
  std::size_t index = 0;
  // Filled by position: bids, scene, label, show code. The last three are all strings, so a
  // changed field order in the struct would still compile and mix them up.
  AdBiddingEventinfo auction{{}, scene, K(choiceLabel), AdState::Get().code};
  auction.AddBid(units[0]->GetNetworkName(), best, K(Ad::kBidLabel));
  for (std::size_t i = 1; i < units.size(); ++i) {
    double price = prices[i] = units[i]->GetPrice(scene);
    // The best price may start at -1, so beating it is not enough. For -1, 0 and 0.2 the 0 is
    // passed over and 0.2 wins; for 0.5, 0.7 and 0.7 the second unit stays the winner.
    if (price > best && price > 0) {
      best = price;
      index = i;
    }
    auction.AddBid(units[i]->GetNetworkName(), price, K(Ad::kBidLabel));
  }
  ReportBiddingEvent(reportLabel, scene, auction);
  if (QORLog::Active()) {
    auto unitId = [&units](std::size_t i) {
      const GGAdInfo* info = units[i]->GetAdInfo();
      return info ? info->adUnitId : std::string();
    };
    std::string bids;
    for (std::size_t i = 0; i < units.size(); ++i) {
      bids += (i ? ", " : "") + units[i]->GetNetworkName() + " " + unitId(i) + " " + AdText::Number(prices[i]);
    }
    QORLog::Info("[Ad] " + K(reportLabel) + " winner " + unitId(index) + " at " + AdText::Number(best) + " of " + bids);
  }
  // The slot is the current unit in AdState, whose request id the revenue side uses when no unit
  // matches the paid ad unit id.
  slot = units[index];
  return units[index];
}

std::shared_ptr<iRewarVideoAd> SelectRewardVideoByBid(const std::string& scene) {
  AdState& s = AdState::Get();
  return SelectByBid(s.rewardedUnits, s.rewardVideo, scene, Ad::kRewardedChoice, Ad::kRewardedReport);
}
std::shared_ptr<iInterstitialAd> SelectInterstitialByBid(const std::string& scene) {
  AdState& s = AdState::Get();
  return SelectByBid(s.interstitialUnits, s.interstitial, scene, Ad::kInterstitialChoice, Ad::kInterstitialReport);
}
std::shared_ptr<iOpenAd> SelectOpenAdByBid(const std::string& scene) {
  AdState& s = AdState::Get();
  return SelectByBid(s.openAdUnits, s.openAd, scene, Ad::kOpenAdChoice, Ad::kOpenAdReport);
}

// At most one pointer is set, and ShowVideoBidding shows that one. With all three empty there is
// no unit to show.
struct VideoWinner {
  std::shared_ptr<iRewarVideoAd> rewarded;
  std::shared_ptr<iInterstitialAd> interstitial;
  std::shared_ptr<iOpenAd> open;
};

// The price comes from the caller, because a substitute over its cap takes part with 0. AddBid
// then logs that 0 instead of listing it.
void AddCrossBid(AdBiddingEventinfo& auction, iAd* unit, double price) {
  if (unit) auction.AddBid(unit->GetNetworkName(), price, K(Ad::kBidLabel));
}

// Only a price above 0 takes part: a throttled (-1) or capped unit never
// wins by accident; with no such price the requested format goes first.
VideoWinner PickVideoBidWinner(const std::string& scene) {
  auto r = SelectRewardVideoByBid(scene);
  auto i = SelectInterstitialByBid(scene);
  auto o = SelectOpenAdByBid(scene);
  // A selection returns a unit without its price, so the price is asked for here, even for a
  // single unit that SelectByBid did not price. A missing unit counts as 0, and so does a
  // substitute whose cap is reached.
  const double pr = r ? r->GetPrice(scene) : 0;
  const double pi = i && Ad::IsInterstitialSubstituteAllowed() ? i->GetPrice(scene) : 0;
  const double po = o && Ad::IsOpenAdSubstituteAllowed() ? o->GetPrice(scene) : 0;
  if (QORLog::Active()) {
    QORLog::Info("[Ad] video choice: rewarded " + std::string(r ? "" : "(none) ") + AdText::Number(pr) +
                 ", interstitial " + (i ? "" : "(none) ") + AdText::Number(pi) + ", app-open " + (o ? "" : "(none) ") +
                 AdText::Number(po));
  }
  if (pr > 0 || pi > 0 || po > 0) {
    AdBiddingEventinfo auction{{}, scene, K(Ad::kVideoCrossLabel), AdState::Get().code};
    AddCrossBid(auction, r.get(), pr);
    AddCrossBid(auction, i.get(), pi);
    AddCrossBid(auction, o.get(), po);
    ReportBiddingEvent(Ad::kVideoCrossLabel, scene, auction);
    // Ties go against the rewarded unit: at 0.5, 0.5 and 0 the interstitial wins, at 0.5 for all
    // three the app-open ad. Whichever return is taken here, the winner's price is above 0 and its
    // pointer is set.
    if (pr > pi && pr > po) return {r, nullptr, nullptr};
    if (pi > po) return {nullptr, i, nullptr};
    return {nullptr, nullptr, o};
  }
  QORLog::Info("[Ad] video choice: no price; the rewarded unit goes first");
  // Now presence alone decides, in this order. The last one may be empty too, and the caller then
  // runs didFail.
  if (r) return {r, nullptr, nullptr};
  if (i) return {nullptr, i, nullptr};
  return {nullptr, nullptr, o};
}

struct InterstitialWinner {
  std::shared_ptr<iInterstitialAd> interstitial;
  std::shared_ptr<iOpenAd> open;
};

// Works like PickVideoBidWinner for two formats. The interstitial is the requested format here, so
// only the app-open ad has to pass a cap.
InterstitialWinner PickInterstitialBidWinner(const std::string& scene) {
  auto i = SelectInterstitialByBid(scene);
  auto o = SelectOpenAdByBid(scene);
  const double pi = i ? i->GetPrice(scene) : 0;
  const double po = o && Ad::IsOpenAdSubstituteAllowed() ? o->GetPrice(scene) : 0;
  QORLog::Info("[Ad] interstitial choice: interstitial " + AdText::Number(pi) + ", app-open " + AdText::Number(po));
  if (pi > 0 || po > 0) {
    AdBiddingEventinfo auction{{}, scene, K(Ad::kInterstitialCrossLabel), AdState::Get().code};
    AddCrossBid(auction, i.get(), pi);
    AddCrossBid(auction, o.get(), po);
    ReportBiddingEvent(Ad::kInterstitialCrossLabel, scene, auction);
    // An equal price goes to the app-open ad: 0.3 against 0.3 picks it, while 0.3 against a capped
    // 0 keeps the interstitial.
    if (pi > po) return {i, nullptr};
    return {nullptr, o};
  }
  if (i) return {i, nullptr};
  return {nullptr, o};
}

void ShowInterstitialUnit(const std::shared_ptr<iInterstitialAd>& unit, const std::string& scene, Ad::Callback didHide,
                          Ad::Callback didFail) {
  if (!unit) return Run(didFail);
  // The failure handler goes first and the hide handler second. They hold copies of the callbacks,
  // so they stay valid if the ad ends after this function has returned.
  unit->Show(
      scene, [didFail](const std::string&) { Run(didFail); }, [didHide](const std::string&) { Run(didHide); });
}

void ShowOpenAdUnit(const std::shared_ptr<iOpenAd>& unit, const std::string& scene, Ad::Callback didHide,
                    Ad::Callback didFail) {
  if (!unit) {
    Run(didFail);
    QORLog::Error("[Ad] no app-open unit");
    return;
  }
  unit->Show(
      scene, [didFail](const std::string&) { Run(didFail); }, [didHide](const std::string&) { Run(didHide); });
}

// A rewarded show pays at most once; a failure before the reward shows the
// best interstitial instead, unless the ad closed without a reward. A reward
// that the network reports after that close still pays, after the failure.
void ShowRewardedWithFallback(const std::shared_ptr<iRewarVideoAd>& unit, const std::string& scene,
                              Ad::Callback didReward, Ad::Callback didFail) {
  // The state of one show, shared by both handlers and kept alive by them. A granted reward ends
  // everything, failed blocks a second failure but not a late reward, and replaced hands the
  // outcome to the interstitial, so later calls from the rewarded unit are ignored.
  struct Request {
    bool rewardGranted = false;
    bool failed = false;
    bool replaced = false;  // an interstitial stands in
  };
  auto request = std::make_shared<Request>();
  unit->Show(
      scene,
      [request, didReward](const std::string&) {
        // The failed flag is not tested, which lets a late reward pay. Without the replaced test
        // the reward could be paid twice, once here and once when the interstitial closes.
        if (request->rewardGranted || request->replaced) return;
        request->rewardGranted = true;
        Run(didReward);
      },
      [request, scene, didReward, didFail](const std::string& text) {
        if (request->rewardGranted || request->failed || request->replaced) return;
        if (text == kNotRewarded) {
          request->failed = true;
          return Run(didFail);
        }
        // Set before the interstitial is chosen and shown, so a repeated failure cannot start a
        // second one. It stays set when there is no interstitial, and a late reward is then
        // ignored.
        request->replaced = true;
        auto fallback = SelectInterstitialByBid(scene);
        if (!fallback) return Run(didFail);
        QORLog::Info("[Ad] the rewarded ad failed; an interstitial stands in");
        // Closing the interstitial pays the reward, as didReward takes the place of the hide
        // callback. The choice was made under the plain scene; only the show carries the suffix.
        ShowInterstitialUnit(fallback, scene + K(Ad::kFallbackSuffix), didReward, didFail);
      },
      nullptr);
}

}  // namespace

void Ad::ShowVideo(const std::string& scene, Callback didReward, Callback didFail) {
  if (EditorRule(didReward)) return;
  NewCode();
  auto unit = SelectRewardVideoByBid(scene);
  if (!unit) {
    QORLog::Error("[Ad] no rewarded unit for " + scene);
    return Run(didFail);
  }
  ShowRewardedWithFallback(unit, scene, std::move(didReward), std::move(didFail));
}

void Ad::ShowVideoBidding(const std::string& scene, Callback didReward, Callback didFail) {
  if (EditorRule(didReward)) return;
  NewCode();
  VideoWinner winner = PickVideoBidWinner(scene);
  if (winner.rewarded)
    return ShowRewardedWithFallback(winner.rewarded, scene, std::move(didReward), std::move(didFail));
  if (winner.interstitial) {
    // Counted before the show, so an attempt that fails uses up the cap as well. Closing the
    // substitute pays the reward, and its failure goes straight to didFail without another try.
    AdCounters::RaiseInterstitialSubstituteCount();
    return ShowInterstitialUnit(winner.interstitial, scene + K(kInterstitialSubstituteSuffix), std::move(didReward),
                                std::move(didFail));
  }
  if (winner.open) {
    AdCounters::RaiseOpenAdSubstituteCount();
    return ShowOpenAdUnit(winner.open, scene + K(kOpenAdSubstituteSuffix), std::move(didReward), std::move(didFail));
  }
  QORLog::Error("[Ad] no unit for the video " + scene);
  Run(didFail);
}

void Ad::ShowInterstitial(const std::string& scene, Callback didHide, Callback didFail) {
  if (EditorRule(didHide)) return;
  NewCode();
  auto unit = SelectInterstitialByBid(scene);
  if (!unit) {
    QORLog::Error("[Ad] no interstitial unit for " + scene);
    return Run(didFail);
  }
  ShowInterstitialUnit(unit, scene, std::move(didHide), std::move(didFail));
}

void Ad::ShowInterstitialBidding(const std::string& scene, Callback didHide, Callback didFail) {
  if (EditorRule(didHide)) return;
  NewCode();
  InterstitialWinner winner = PickInterstitialBidWinner(scene);
  if (winner.interstitial)
    return ShowInterstitialUnit(winner.interstitial, scene, std::move(didHide), std::move(didFail));
  if (winner.open) {
    // The same counter as in ShowVideoBidding, so both kinds of request draw on one app-open cap.
    AdCounters::RaiseOpenAdSubstituteCount();
    return ShowOpenAdUnit(winner.open, scene + K(kOpenAdSubstituteSuffix), std::move(didHide), std::move(didFail));
  }
  QORLog::Error("[Ad] no unit for the interstitial " + scene);
  Run(didFail);
}

void Ad::ShowOpenAd(const std::string& scene, Callback didHide, Callback didFail) {
  if (EditorRule(didHide)) return;
  NewCode();
  auto unit = SelectOpenAdByBid(scene);
  if (!unit) {
    QORLog::Error("[Ad] no app-open unit for " + scene);
    return Run(didFail);
  }
  ShowOpenAdUnit(unit, scene, std::move(didHide), std::move(didFail));
}

// Not a plain query: with two or more units it reports an auction, under the code already in
// AdState, and sets the current unit. Only the winner is asked whether it is ready; a ready unit
// that lost does not count.
bool Ad::IsVideoAvailable() {
  auto unit = SelectRewardVideoByBid("");
  return unit && unit->IsReady();
}
bool Ad::IsInterstitialAvailable() {
  auto unit = SelectInterstitialByBid("");
  return unit && unit->IsReady();
}
bool Ad::IsOpenAdAvailable() {
  auto unit = SelectOpenAdByBid("");
  return unit && unit->IsReady();
}

bool Ad::IsInterstitialSubstituteAllowed() {
  const int count = AdCounters::GetInterstitialSubstituteCount();
  const int cap = AdState::Get().biddingSwitch.interstitialSubstituteCap;
  // With a cap of 2, counts 0 and 1 pass and 2 does not. Asking does not raise the count;
  // ShowVideoBidding does that once an interstitial has won.
  const bool allowed = count < cap;
  QORLog::Info("[Ad] interstitial substitutes today " + std::to_string(count) + " of " + std::to_string(cap) +
               (allowed ? ": allowed" : ": not allowed"));
  return allowed;
}

bool Ad::IsOpenAdSubstituteAllowed() {
  const int count = AdCounters::GetOpenAdSubstituteCount();
  const int cap = AdState::Get().biddingSwitch.openAdSubstituteCap;
  // Both cross-format choices ask this before pricing the app-open unit, so at the cap it enters
  // them with 0.
  const bool allowed = count < cap;
  QORLog::Info("[Ad] app-open substitutes today " + std::to_string(count) + " of " + std::to_string(cap) +
               (allowed ? ": allowed" : ": not allowed"));
  return allowed;
}

}  // namespace QOR

/*
 * Connects Bigo's ad objects to the shared fullscreen unit logic. The constructors pick the
 * options and the Bigo format, Connect creates the ad and translates its callbacks into Handle
 * calls on the main thread, and the Network methods pass the base class's requests on to the ad.
 * Connect has to run before a load or show can reach Bigo.
 */
#include "ads/bigo/BigoAdapters.h"

namespace QOR {
namespace {

// Starts from the common network options and then changes two switches by format, so a rewarded
// unit bids over the floor but does not raise the revenue event, and an app-open unit does the
// reverse.
UnitOptions BigoOptions(UnitFormat format, std::string unitType) {
  UnitOptions options = NetworkFullscreenAd::Options(
      format, std::move(unitType), std::string(BigoAdapter::kNetworkName), std::string(BigoAdapter::kRewardCountKey));
  // The app-open choice takes Bigo's ad at its revenue, as it takes MAX's.
  options.bidsOverFloor = format != UnitFormat::AppOpen;
  // Bigo's rewarded revenue stays off the SDK's event hub.
  options.raisesRevenuePaid = format != UnitFormat::Rewarded;
  return options;
}

}  // namespace

BigoAdapter::BigoAdapter(UnitFormat format, std::string unitType, engine::BigoAdFormat bigoFormat)
    : NetworkFullscreenAd(BigoOptions(format, std::move(unitType))), format_(bigoFormat) {}

// Bigo's format for app-open units is Splash; the other two formats share their names.
BigoOpenAdapter::BigoOpenAdapter()
    : BigoAdapter(UnitFormat::AppOpen, std::string(kUnitType), engine::BigoAdFormat::Splash) {}
BigoInterstitialAdapter::BigoInterstitialAdapter()
    : BigoAdapter(UnitFormat::Interstitial, std::string(kUnitType), engine::BigoAdFormat::Interstitial) {}
BigoRewardVideoAdapter::BigoRewardVideoAdapter()
    : BigoAdapter(UnitFormat::Rewarded, std::string(kUnitType), engine::BigoAdFormat::Rewarded) {}

// Cannot be called from a constructor: weak_from_this yields an empty pointer until a shared_ptr
// owns the unit.
void BigoAdapter::Connect() {
  BigoAd = engine::BigoAd::Create(format_, AdInfo.adUnitId);
  // Each callback goes whole to the main thread, in arrival order.
  std::weak_ptr<FullscreenUnit> unit = weak_from_this();
  // Held weakly because the ad receives the listener: a strong pointer captured there would let
  // the ad keep itself alive.
  std::weak_ptr<engine::BigoAd> ad = BigoAd;
  engine::BigoAdListener listener;
  listener.onLoaded = [unit, ad] {
    // The bid is read where it arrives, with the ad it belongs to.
    auto loaded = ad.lock();
    const auto bid = loaded ? loaded->GetBid() : std::nullopt;
    // A bid price of 2.5 is handed on as 0.0025; a missing ad or bid gives 0.
    const double revenue = bid ? bid->GetPrice() / 1000 : 0;
    OnMain(unit, [revenue](FullscreenUnit& self) { self.HandleLoaded(revenue); });
  };
  listener.onLoadFailed = [unit](int code, const std::string& message) {
    // The message is captured by value, since the reference may be gone when the main thread runs
    // this.
    OnMain(unit, [code, message](FullscreenUnit& self) { self.HandleLoadFailed(std::to_string(code), message); });
  };
  listener.onShown = [unit] { OnMain(unit, [](FullscreenUnit& self) { self.HandleShown(); }); };
  listener.onClicked = [unit] { OnMain(unit, [](FullscreenUnit& self) { self.HandleClicked(); }); };
  listener.onDismissed = [unit] { OnMain(unit, [](FullscreenUnit& self) { self.HandleClosed(); }); };
  listener.onError = [unit](int code, const std::string& message) {
    OnMain(unit, [code, message](FullscreenUnit& self) { self.HandleShowFailed(std::to_string(code), message); });
  };
  listener.onRewarded = [unit] { OnMain(unit, [](FullscreenUnit& self) { self.HandleReward(); }); };
  BigoAd->SetListener(std::move(listener));
}

// False until Connect has made the ad, and false again once that ad has expired.
bool BigoAdapter::IsReady() { return BigoAd && !BigoAd->IsExpired(); }

void BigoAdapter::NetworkDiscard() {
  if (BigoAd) BigoAd->DestroyAd();
}

void BigoAdapter::NetworkLoad() {
  if (BigoAd) BigoAd->Load();
}

// Connect must have run first, as the pointer is used directly.
void BigoAdapter::NetworkShow() { BigoAd->Show(); }

}  // namespace QOR

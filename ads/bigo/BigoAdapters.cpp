#include "ads/bigo/BigoAdapters.h"

#include "sdk/QORLog.h"

namespace QOR {

BigoAdapter::BigoAdapter(Kind kind, std::string unitType, std::string formatText, engine::BigoAdFormat format)
    : NetworkFullscreenAd(Traits{kind, std::move(unitType), std::string(kNetworkName), std::move(formatText),
                                 std::string(kRewardCountKey),
                                 /*bidsOverFloor=*/kind != Kind::AppOpen,
                                 /*reportsRevenuePaid=*/kind != Kind::Rewarded}),
      format_(format) {}

BigoOpenAdapter::BigoOpenAdapter()
    : BigoAdapter(Kind::AppOpen, std::string(kUnitType), "APPOPEN", engine::BigoAdFormat::Splash) {}
BigoInterstitialAdapter::BigoInterstitialAdapter()
    : BigoAdapter(Kind::Interstitial, std::string(kUnitType), "INTER", engine::BigoAdFormat::Interstitial) {}
BigoRewardVideoAdapter::BigoRewardVideoAdapter()
    : BigoAdapter(Kind::Rewarded, std::string(kUnitType), "REWARDED", engine::BigoAdFormat::Rewarded) {}

void BigoAdapter::InitWith(const ThrottleConfig& config, const std::string& unitId) {
  Setup(config, unitId);
  BigoAd = engine::BigoAd::Create(format_, unitId);
  // Each callback goes whole to the main thread, in arrival order.
  std::weak_ptr<NetworkFullscreenAd> unit = weak_from_this();
  std::weak_ptr<engine::BigoAd> ad = BigoAd;
  engine::BigoAdListener listener;
  listener.onLoaded = [unit, ad] {
    // The bid is read where it arrives, with the ad it belongs to.
    auto loaded = ad.lock();
    const auto bid = loaded ? loaded->GetBid() : std::nullopt;
    const double revenue = bid ? bid->GetPrice() / 1000 : 0;
    OnMain(unit, [revenue](NetworkFullscreenAd& self) { self.HandleLoaded(revenue); });
  };
  listener.onLoadFailed = [unit](int code, const std::string& message) {
    OnMain(unit, [code, message](NetworkFullscreenAd& self) { self.HandleLoadFailed(code, message); });
  };
  listener.onShown = [unit] { OnMain(unit, [](NetworkFullscreenAd& self) { self.HandleShown(); }); };
  listener.onClicked = [unit] { OnMain(unit, [](NetworkFullscreenAd& self) { self.HandleClicked(); }); };
  listener.onDismissed = [unit] { OnMain(unit, [](NetworkFullscreenAd& self) { self.HandleClosed(); }); };
  listener.onError = [unit](int code, const std::string& message) {
    OnMain(unit, [code, message](NetworkFullscreenAd& self) { self.HandleShowFailed(code, message); });
  };
  listener.onRewarded = [unit] { OnMain(unit, [](NetworkFullscreenAd& self) { self.HandleReward(); }); };
  BigoAd->SetListener(std::move(listener));
  if (Throttle->IsThrottled("")) {
    QORLog::Info(LogName() + "is throttled; not loading");
    return;
  }
  LoadAd();
}

bool BigoAdapter::IsReady() { return BigoAd && !BigoAd->IsExpired(); }

void BigoAdapter::NetworkDiscard() {
  if (BigoAd) BigoAd->DestroyAd();
}

void BigoAdapter::NetworkLoad() {
  if (BigoAd) BigoAd->Load();
}

void BigoAdapter::NetworkShow() { BigoAd->Show(); }

}  // namespace QOR

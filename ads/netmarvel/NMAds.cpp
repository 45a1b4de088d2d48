#include "ads/netmarvel/NMAds.h"

#include "sdk/QORLog.h"

namespace QOR {

// Reports for one wrapper; each call goes whole to the main thread.
class NetMarvelUnit::Listener : public AdInteractionListener {
 public:
  Listener(std::weak_ptr<NetworkFullscreenAd> unit, int generation) : unit_(std::move(unit)), generation_(generation) {}

  void OnAdLoaded(double price) override {
    Current([price](NetworkFullscreenAd& u) { u.HandleLoaded(price / 1000); });
  }
  void OnAdLoadFailed(int code, const std::string& msg) override {
    Current([code, msg](NetworkFullscreenAd& u) { u.HandleLoadFailed(code, msg); });
  }
  void OnAdShow() override {
    Any([](NetworkFullscreenAd& u) { u.HandleShown(); });
  }
  void OnAdShowFailed(int code, const std::string& msg) override {
    Any([code, msg](NetworkFullscreenAd& u) { u.HandleShowFailed(code, msg); });
  }
  void OnAdClicked() override {
    Any([](NetworkFullscreenAd& u) { u.HandleClicked(); });
  }
  void OnAdClosed() override {
    Any([](NetworkFullscreenAd& u) { u.HandleClosed(); });
  }
  void OnReward() override {
    Any([](NetworkFullscreenAd& u) { u.HandleReward(); });
  }

 private:
  void Any(std::function<void(NetworkFullscreenAd&)> step) { OnMain(unit_, std::move(step)); }
  // Only while this wrapper is the unit's newest.
  void Current(std::function<void(NetworkFullscreenAd&)> step) {
    const int generation = generation_;
    OnMain(unit_, [generation, step = std::move(step)](NetworkFullscreenAd& u) {
      auto& unit = static_cast<NetMarvelUnit&>(u);
      if (unit.generation_ != generation) {
        QORLog::Info(unit.LogName() + "dropped the load answer of a replaced adapter");
        return;
      }
      step(u);
    });
  }

  std::weak_ptr<NetworkFullscreenAd> unit_;
  const int generation_;
};

NetMarvelUnit::NetMarvelUnit(Kind kind, std::string unitType, std::string formatText)
    : NetworkFullscreenAd(Traits{kind, std::move(unitType), std::string(kNetworkName), std::move(formatText),
                                 std::string(kRewardCountKey),
                                 /*bidsOverFloor=*/true,
                                 /*reportsRevenuePaid=*/true}) {}

NMVideoAd::NMVideoAd() : NetMarvelUnit(Kind::Rewarded, std::string(kUnitType), "REWARDED") {}
NMInterstitiaAd::NMInterstitiaAd() : NetMarvelUnit(Kind::Interstitial, std::string(kUnitType), "INTER") {}

void NetMarvelUnit::InitWith(const ThrottleConfig& config, const std::string& unitId) {
  Setup(config, unitId);
  if (Throttle->IsThrottled("")) {
    QORLog::Info(LogName() + "is throttled; not loading");
    return;
  }
  LoadAd();
}

void NetMarvelUnit::NetworkLoad() {
  ++generation_;
  auto listener = std::make_shared<Listener>(weak_from_this(), generation_);
  if (traits_.kind == Kind::Rewarded) {
    NetMarvelAd = std::make_unique<NetMarvelRewardVideoAd>(AdInfo.adUnitId, listener);
  } else {
    NetMarvelAd = std::make_unique<NetMarvelInterstitiaAd>(AdInfo.adUnitId, listener);
  }
  NetMarvelAd->Load();
}

void NetMarvelUnit::NetworkShow() {
  if (NetMarvelAd) NetMarvelAd->Show();
}

}  // namespace QOR

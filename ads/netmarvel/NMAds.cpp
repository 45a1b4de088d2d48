/*
 * Connects NetMarvel's adapters to the shared fullscreen flow. Each load builds a fresh wrapper
 * with a Listener stamped with that load's number. The listener turns the adapter's reports into
 * Handle calls on the unit, letting load answers through while its number is the newest and the
 * other reports regardless of it.
 */
#include "ads/netmarvel/NMAds.h"

#include "sdk/QORLog.h"

namespace QOR {

// Reports for one wrapper; each call goes whole to the main thread.
class NetMarvelUnit::Listener : public AdInteractionListener {
 public:
  Listener(std::weak_ptr<FullscreenUnit> unit, int generation) : unit_(std::move(unit)), generation_(generation) {}

  void OnAdLoaded(double price) override {
    // The price is divided by 1000 before the unit takes it: 12.5 becomes 0.0125.
    Current([price](FullscreenUnit& u) { u.HandleLoaded(price / 1000); });
  }
  void OnAdLoadFailed(int code, const std::string& msg) override {
    Current([code, msg](FullscreenUnit& u) { u.HandleLoadFailed(std::to_string(code), msg); });
  }
  void OnAdShow() override {
    Any([](FullscreenUnit& u) { u.HandleShown(); });
  }
  void OnAdShowFailed(int code, const std::string& msg) override {
    Any([code, msg](FullscreenUnit& u) { u.HandleShowFailed(std::to_string(code), msg); });
  }
  void OnAdClicked() override {
    Any([](FullscreenUnit& u) { u.HandleClicked(); });
  }
  void OnAdClosed() override {
    Any([](FullscreenUnit& u) { u.HandleClosed(); });
  }
  void OnReward() override {
    Any([](FullscreenUnit& u) { u.HandleReward(); });
  }

 private:
  void Any(std::function<void(FullscreenUnit&)> step) { OnMain(unit_, std::move(step)); }
  // Only while this wrapper is the unit's newest.
  void Current(std::function<void(FullscreenUnit&)> step) {
    // Copied to a local so the step holds no pointer to this listener, which may be gone when it
    // runs.
    const int generation = generation_;
    OnMain(unit_, [generation, step = std::move(step)](FullscreenUnit& u) {
      auto& unit = static_cast<NetMarvelUnit&>(u);
      // Compared when the step runs, not when the answer arrives: after loads 1 and 2, a late
      // answer from 1 finds 2 here and is dropped.
      if (unit.generation_ != generation) {
        QORLog::Info(unit.LogName() + "dropped the load answer of a replaced adapter");
        return;
      }
      step(u);
    });
  }

  std::weak_ptr<FullscreenUnit> unit_;
  const int generation_;
};

NetMarvelUnit::NetMarvelUnit(UnitFormat format, std::string unitType)
    : NetworkFullscreenAd(
          Options(format, std::move(unitType), std::string(kNetworkName), std::string(kRewardCountKey))) {}

NMVideoAd::NMVideoAd() : NetMarvelUnit(UnitFormat::Rewarded, std::string(kUnitType)) {}
NMInterstitiaAd::NMInterstitiaAd() : NetMarvelUnit(UnitFormat::Interstitial, std::string(kUnitType)) {}

void NetMarvelUnit::NetworkLoad() {
  // Raised before the listener is made, so the listener carries the new number and older ones stop
  // matching.
  ++generation_;
  auto listener = std::make_shared<Listener>(weak_from_this(), generation_);
  if (options().format == UnitFormat::Rewarded) {
    NetMarvelAd = std::make_unique<NetMarvelRewardVideoAd>(AdInfo.adUnitId, listener);
  } else {
    NetMarvelAd = std::make_unique<NetMarvelInterstitiaAd>(AdInfo.adUnitId, listener);
  }
  NetMarvelAd->Load();
}

void NetMarvelUnit::NetworkShow() {
  // There is no wrapper before the first load.
  if (NetMarvelAd) NetMarvelAd->Show();
}

}  // namespace QOR

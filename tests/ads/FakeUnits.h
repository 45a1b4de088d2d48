#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/iAd.h"

namespace ads_test {

// A unit of any format with a set price, readiness and network; it keeps
// the callbacks of its last show so that a test can answer them.
class FakeUnit : public QOR::iRewarVideoAd, public QOR::iInterstitialAd, public QOR::iOpenAd {
 public:
  FakeUnit(std::string id, double price, std::string network = "FakeNet") : price(price), network(std::move(network)) {
    info.adUnitId = std::move(id);
  }

  void Init(const QOR::ThrottleConfig&) override {}
  bool IsReady() override { return ready; }
  bool TakeShowPending() override { return false; }
  std::string GetRequestId() override { return "req-" + info.adUnitId; }
  std::string GetNetworkName() override { return network; }
  double GetPrice(const std::string& scene) override {
    ++priceAsks;
    askedScenes.push_back(scene);
    return price;
  }
  const QOR::GGAdInfo* GetAdInfo() override { return &info; }
  void OnPause(bool paused) override { pauses.push_back(paused); }

  void Show(const std::string& scene, QOR::ADDelegate onReward, QOR::ADDelegate onFail,
            QOR::ADDelegate onHide) override {
    reward = std::move(onReward);
    Show(scene, std::move(onFail), std::move(onHide));
  }
  void Show(const std::string& scene, QOR::ADDelegate onFail, QOR::ADDelegate onHide) override {
    ++shows;
    shownScene = scene;
    fail = std::move(onFail);
    hide = std::move(onHide);
  }

  void Reward() { reward(shownScene); }
  void Fail(const std::string& text) { fail(text); }
  void Fail() { fail(shownScene); }
  void Hide() { hide(shownScene); }

  double price;
  bool ready = true;
  std::string network;
  QOR::GGAdInfo info;
  int priceAsks = 0;
  std::vector<std::string> askedScenes;
  std::vector<bool> pauses;
  int shows = 0;
  std::string shownScene;
  QOR::ADDelegate reward, fail, hide;
};

inline std::shared_ptr<FakeUnit> Fake(const std::string& id, double price, const std::string& network = "FakeNet") {
  return std::make_shared<FakeUnit>(id, price, network);
}

}  // namespace ads_test

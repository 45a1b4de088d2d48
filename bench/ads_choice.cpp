// One price-based choice of the ad facade: a rewarded video asked for with
// four units of each of the three formats, every unit priced and ready, the
// three per-format auctions and the cross-format one reported as bidding
// events; and one format's auction alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ads/Ad.h"
#include "engine/core/Engine.h"
#include "sdk/QORConfig.h"
#include "sdk/tracking/BigDataManager.h"

namespace {

// A ready unit with a fixed price whose show does nothing.
class PricedUnit : public QOR::iRewarVideoAd, public QOR::iInterstitialAd, public QOR::iOpenAd {
 public:
  PricedUnit(std::string id, double price) : price_(price) { info_.adUnitId = std::move(id); }
  void Init(const QOR::ThrottleConfig&) override {}
  bool IsReady() override { return true; }
  bool TakeShowPending() override { return false; }
  std::string GetRequestId() override { return info_.adUnitId; }
  std::string GetNetworkName() override { return "BenchNet"; }
  double GetPrice(const std::string&) override { return price_; }
  const QOR::GGAdInfo* GetAdInfo() override { return &info_; }
  void OnPause(bool) override {}
  void Show(const std::string&, QOR::ADDelegate, QOR::ADDelegate, QOR::ADDelegate) override {}
  void Show(const std::string&, QOR::ADDelegate, QOR::ADDelegate) override {}

 private:
  double price_;
  QOR::GGAdInfo info_;
};

// An engine on Android with four priced units of each format.
std::unique_ptr<engine::Engine> MakeEngine() {
  engine::EngineOptions options;
  options.application.platform = engine::RuntimePlatform::Android;
  auto engine = std::make_unique<engine::Engine>(options);
  auto config = std::make_shared<QOR::QORConfig>();
  config->serverUrl = "https://api.zemora-games.com";
  config->appKey = "zemora-app-key";
  QOR::QORConfig::set_Instance(config);
  QOR::BigDataManager::options().send = [](QOR::BigData&, std::function<void(QOR::StatOutcome)>) {};
  for (int i = 0; i < 4; ++i) {
    QOR::Ad::AddUnit(
        std::shared_ptr<QOR::iRewarVideoAd>(std::make_shared<PricedUnit>("rv" + std::to_string(i), 0.01 * (i + 1))));
    QOR::Ad::AddUnit(
        std::shared_ptr<QOR::iInterstitialAd>(std::make_shared<PricedUnit>("in" + std::to_string(i), 0.011 * (i + 1))));
    QOR::Ad::AddUnit(
        std::shared_ptr<QOR::iOpenAd>(std::make_shared<PricedUnit>("op" + std::to_string(i), 0.009 * (i + 1))));
  }
  QOR::Ad::SetBiddingSwitch({1 << 30, 1 << 30});
  return engine;
}

void BM_VideoChoiceAcrossThreeFormats(benchmark::State& state) {
  auto engine = MakeEngine();
  int frame = 0;
  for (auto _ : state) {
    QOR::Ad::ShowVideoBidding("Wheel", nullptr, nullptr);
    // The settings store commits at the end of a frame, as in the game.
    if (++frame % 64 == 0) {
      state.PauseTiming();
      engine->StepFrames(1);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_VideoChoiceAcrossThreeFormats)->Unit(benchmark::kMicrosecond);

// One format's choice alone, with its one bidding event.
void BM_RewardedChoice(benchmark::State& state) {
  auto engine = MakeEngine();
  for (auto _ : state) benchmark::DoNotOptimize(QOR::Ad::IsVideoAvailable());
}
BENCHMARK(BM_RewardedChoice)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

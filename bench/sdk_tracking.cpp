// Tracking cost: 10,000 events turned into pending lines through the
// tracking facade, their journal written as the frames they came in end,
// and one save of the encrypted cache with 10,000 lines.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/framework/Singletion.h"
#include "engine/core/Engine.h"
#include "sdk/QORConfig.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/tracking/BigDataManager.h"

namespace {

constexpr int kEvents = 10000;
// A busy frame of play: a merge, its rewards and an ad call.
constexpr int kEventsPerFrame = 10;

std::unique_ptr<engine::Engine> MakeEngine(engine::RuntimePlatform platform) {
  engine::EngineOptions options;
  options.application.platform = platform;
  auto made = std::make_unique<engine::Engine>(options);
  auto config = std::make_shared<QOR::QORConfig>();
  config->serverUrl = "https://api.zemora-games.com";
  config->appKey = "zemora-app-key";
  QOR::QORConfig::set_Instance(config);
  QOR::BigDataManager::options().send = [](QOR::BigData&, std::function<void(QOR::StatOutcome)>) {};
  return made;
}

// The journal takes each frame's events at the frame's end, as in play.
void TrackEvents() {
  const QOR::StringDictionary info{{"scene", "wheel"}, {"level", "12"}};
  auto manager = QOR::Singletion<QOR::BigDataManager>::getInstance();
  for (int i = 0; i < kEvents; ++i) {
    QOR::Analytics::Track("ad_show", 0, "video", 1, "", info);
    if (i % kEventsPerFrame == kEventsPerFrame - 1) manager->PersistRecorded(false);
  }
}

void BM_TrackIntoPendingLines(benchmark::State& state, engine::RuntimePlatform platform) {
  for (auto _ : state) {
    state.PauseTiming();
    auto made = MakeEngine(platform);
    QOR::Singletion<QOR::BigDataManager>::getInstance();
    state.ResumeTiming();
    TrackEvents();
    state.PauseTiming();
    benchmark::DoNotOptimize(QOR::Singletion<QOR::BigDataManager>::getInstance()->pending().size());
    made.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK_CAPTURE(BM_TrackIntoPendingLines, android, engine::RuntimePlatform::Android)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrackIntoPendingLines, editor, engine::RuntimePlatform::Editor)->Unit(benchmark::kMillisecond);

// One frame of ten seconds fires the save timer once: one whole save.
void BM_SaveCacheOfTenThousandLines(benchmark::State& state) {
  auto made = MakeEngine(engine::RuntimePlatform::Android);
  TrackEvents();
  std::size_t lines = QOR::Singletion<QOR::BigDataManager>::getInstance()->pending().size();
  for (auto _ : state) made->RunFrame(10.0f);
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_SaveCacheOfTenThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

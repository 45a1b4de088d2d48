/*
 * Times one engine frame that updates 1,000 spinning components and resumes 100 endless
 * coroutines, on a scene built before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"

namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { angle += engine::Time::deltaTime() * 90.0f; }
  float angle = 0;
};

class Ticker : public engine::MonoBehaviour {
 public:
  int ticks = 0;
  engine::Routine Tick() {
    for (;;) {
      // Counts the steps of the routine: one on the first run up to co_await, then one per
      // resumption. The loop has no exit, so the routine never finishes.
      ++ticks;
      co_await engine::NextFrame{};
    }
  }
};

// One frame with 1,000 active components and 100 running routines.
void BM_EngineFrame(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Warning);
  engine::Engine e;
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
  for (int i = 0; i < 100; ++i) {
    auto* t = engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
    t->StartCoroutine(t->Tick());
  }
  // Runs two frames untimed, which keeps one-off first-frame work out of the measurement.
  e.StepFrames(2);
  for (auto _ : state) e.RunFrame(1.0f / 60.0f);
  engine::Log::SetLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

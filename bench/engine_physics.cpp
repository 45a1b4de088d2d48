/*
 * Measures a physics frame on the same pile of circles in two states: while it falls and forms,
 * and after it has had time to settle. MakePile builds a fresh engine with the box and the
 * circles, and both benchmarks step it by 1/60 s. The first needs a new pile for each iteration,
 * since a pile forms only once, and pauses the timer around build and teardown; the second builds
 * one pile and times single frames.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Engine;
using nlohmann::json;

constexpr int kCircles = 120;
constexpr float kFrame = 1.0f / 60.0f;

json Box(float x, float y, float w, float h) {
  return {{"name", "Wall"},
          {"transform", {{"position", {x, y, 0}}}},
          {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {w, h}}}})}};
}

// 120 circles of radius 0.3 dropped in rows into a 6 wide box: a floor and two walls.
std::unique_ptr<Engine> MakePile() {
  engine::RegisterCoreTypes();
  engine::RegisterPhysicsTypes();
  auto e = std::make_unique<Engine>();
  // The floor's top is at y = 0 (-0.5 plus half of 1), and the walls' inner faces are at x = -3
  // and 3.
  for (const json& wall : {Box(0, -0.5f, 7, 1), Box(-3.5f, 6, 1, 14), Box(3.5f, 6, 1, 14)}) {
    engine::Instantiate(*engine::Template::FromJson("Wall", wall));
  }
  auto ball = engine::Template::FromJson(
      "Ball", {{"name", "Ball"},
               {"components", json::array({{{"type", "Rigidbody2D"}, {"bodyType", "Dynamic"}},
                                           {{"type", "CircleCollider2D"}, {"radius", 0.3}}})}});
  for (int i = 0; i < kCircles; ++i) {
    // Ten circles to a row, 0.6 apart, with a little jitter. Circle 57 is column 7 of row 5: x =
    // 1.5 give or take 0.05, y = 4.0.
    float x = -2.7f + 0.6f * static_cast<float>(i % 10) + engine::Random::Range(-0.05f, 0.05f);
    float y = 0.5f + 0.7f * static_cast<float>(i / 10);
    engine::Instantiate(*ball, engine::Vector3(x, y, 0));
  }
  return e;
}

// The first four seconds after the drop, while the pile forms.
void BM_PhysicsSettlingFrame(benchmark::State& state) {
  constexpr int kFrames = 240;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = MakePile();
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) e->RunFrame(kFrame);
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  // Iterations times 240, divided by the measured time and then inverted, which gives seconds per
  // frame.
  state.counters["per_frame"] =
      benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsSettlingFrame)->Unit(benchmark::kMillisecond);

// A settled pile; with sleep off every body stays in the solver (the worst case).
void BM_PhysicsSettledFrame(benchmark::State& state) {
  auto e = MakePile();
  bool sleep = state.range(0) != 0;
  engine::PhysicsWorld::Current().world().SetAllowSleeping(sleep);
  e->StepSeconds(6);
  for (auto _ : state) e->RunFrame(kFrame);
  state.SetLabel(sleep ? "asleep" : "awake");
}
BENCHMARK(BM_PhysicsSettledFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

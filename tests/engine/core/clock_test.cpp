#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

TEST(ClockTest, ManualClockStepsByTheFixedDelta) {
  Engine e;
  e.StepSeconds(1.0f);
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-4);
}

TEST(ClockTest, TimeScaleSlowsGameTimeButNotRealTime) {
  Engine e;
  Time::set_timeScale(0);
  e.StepFrames(30);
  EXPECT_EQ(Time::time(), 0.0f);
  EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-4);
}

class FixedCounter : public Component {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

TEST(ClockTest, FixedStepsComeFromAnAccumulator) {
  Engine e;
  auto* c = GameObject::Create("F")->AddComponent<FixedCounter>();
  e.StepFrames(1);  // starts the component; 1/60 s < 0.02 s
  e.StepSeconds(1.0f);
  EXPECT_NEAR(c->steps, 50, 1);
}

TEST(ClockTest, AHitchAdvancesGameTimeByAThirdOfASecondAtMost) {
  Engine e;
  e.StepFrames(1);
  const float time = Time::time();
  const float unscaled = Time::unscaledTime();
  e.RunFrame(2.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
  EXPECT_NEAR(Time::time() - time, 1.0f / 3.0f, 1e-5);
  EXPECT_NEAR(Time::unscaledTime() - unscaled, 2.0f, 1e-5);
}

TEST(ClockTest, AFrameRunsSeventeenFixedStepsAtMostAndDropsTheBacklog) {
  Engine e;
  auto* c = GameObject::Create("F")->AddComponent<FixedCounter>();
  e.StepFrames(1);
  Time::set_timeScale(4);
  int before = c->steps;
  e.RunFrame(1.0f);  // 4/3 s of game time would be 66 steps
  EXPECT_EQ(c->steps - before, 17);
  before = c->steps;
  e.RunFrame(0.05f);  // 0.2 s: ten steps, nothing left over from the hitch
  EXPECT_EQ(c->steps - before, 10);
}

TEST(RandomTest, SameSeedSameDrawsAndRangesHold) {
  Random::InitState(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(3, 5));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) {
    int v = Random::Range(3, 5);
    EXPECT_EQ(v, a[i]);
    EXPECT_TRUE(v == 3 || v == 4);
  }
  EXPECT_EQ(Random::Range(7, 7), 7);
  for (int i = 0; i < 100; ++i) {
    float f = Random::Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
}

}  // namespace

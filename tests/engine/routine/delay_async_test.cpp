/*
 * Steps an engine by hand and records the frame on which a delayed callback fires. Delays follow
 * real time, so the time scale must not change the result, and stopping the returned routine must
 * keep the callback from running.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/routine/DelayAsync.h"
#include "engine/routine/RoutineScheduler.h"

using namespace engine;

namespace {

struct DelayCase {
  int milliseconds;
  float time_scale;
  std::int64_t fires_after_frames;  // at the default 1/60 s manual step
};

TEST(DelayAsyncTest, FiresOnTheFirstFrameByWhichTheRealTimeHasPassed) {
  // A frame lasts about 16.67 ms, so 16 ms fits in one and 17 ms needs two. Zero still waits a
  // frame.
  const DelayCase cases[] = {
      {0, 1, 1}, {16, 1, 1}, {17, 1, 2}, {100, 1, 6}, {1000, 1, 60}, {1000, 0, 60}, {250, 2, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.milliseconds << " ms at time scale " << c.time_scale);
    Engine engine;
    Time::set_timeScale(c.time_scale);
    engine.StepFrames(2);
    std::vector<std::int64_t> fired;
    DelayAsync(c.milliseconds, [&fired] { fired.push_back(Time::frameCount()); });
    engine.StepFrames(80);
    // Comparing the whole list also catches a callback that fires twice.
    EXPECT_EQ(fired, std::vector<std::int64_t>{2 + c.fires_after_frames});
  }
}

TEST(DelayAsyncTest, StoppingTheReturnedRoutineCancelsTheContinuation) {
  Engine engine;
  bool fired = false;
  Coroutine delay = DelayAsync(100, [&fired] { fired = true; });
  engine.StepFrames(3);
  EXPECT_TRUE(delay.IsRunning());
  engine.Service<RoutineScheduler>().Stop(delay);
  engine.StepFrames(10);
  EXPECT_FALSE(fired);
  EXPECT_FALSE(delay);
}

}  // namespace

/*
 * Checks repeating timers by stepping an engine by hand and counting callbacks. Start registers a
 * timer with the TimerManager, a component whose Update advances the registered timers; Stop takes
 * the timer out again, while Pause leaves it registered. Most tests use intervals and step lengths
 * that end well between two due times, so that frame rounding cannot change the count.
 */
#include "app/framework/Timer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

using QOR::Timer;
using QOR::TimerManager;

class TimerTest : public ::testing::Test {
 protected:
  engine::Engine engine_;
  int fires_ = 0;

  // A repeat of -1 runs without end. scaled selects game time, which follows the time scale, over
  // real time.
  std::shared_ptr<Timer> Counting(float interval, int repeat, bool scaled) {
    return Timer::Create(
        interval, repeat, [this] { ++fires_; }, scaled);
  }
};

// seconds is the time stepped before the scale is applied: 4.5 s at scale 0.5 is 2.25 s of game
// time, which gives 2 fires at an interval of 1.
struct RepeatCase {
  const char* name;
  float interval;
  int repeat;
  bool scaled;
  float time_scale;
  float seconds;
  int fires;
  bool finished;
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class TimerRepeatTest : public TimerTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(TimerRepeatTest, FiresAtEveryIntervalUntilItsRepeatsAreUsed) {
  const auto& c = GetParam();
  engine::Time::set_timeScale(c.time_scale);
  auto timer = Counting(c.interval, c.repeat, c.scaled);
  timer->Start();
  engine_.StepSeconds(c.seconds);
  EXPECT_EQ(fires_, c.fires);
  EXPECT_EQ(timer->finished(), c.finished);
  EXPECT_EQ(timer->IsRunning(), !c.finished);
}

// A timer finishes one interval after its last fire. With interval 5 and one repeat it fires at 5
// s, is still running at 7.5 s and is finished at 10 s. Three repeats of 0.5 s fire up to 1.5 s
// and finish at 2 s. With repeat 0, the first due time finishes the timer without a fire.
INSTANTIATE_TEST_SUITE_P(Cases, TimerRepeatTest,
                         ::testing::Values(RepeatCase{"EndlessGameTime", 1, -1, true, 1, 3.5f, 3, false},
                                           RepeatCase{"GameTimeStopsAtScaleZero", 1, -1, true, 0, 3.5f, 0, false},
                                           RepeatCase{"RealTimeIgnoresScaleZero", 1, -1, false, 0, 3.5f, 3, false},
                                           RepeatCase{"GameTimeAtHalfSpeed", 1, -1, true, 0.5f, 4.5f, 2, false},
                                           RepeatCase{"OnceBeforeItsSecondDueTime", 5, 1, true, 1, 7.5f, 1, false},
                                           RepeatCase{"OnceIsFinishedAtTheNextDueTime", 5, 1, true, 1, 10.5f, 1, true},
                                           RepeatCase{"ThreeRepeats", 0.5f, 3, true, 1, 5, 3, true},
                                           RepeatCase{"RepeatZeroNeverFires", 1, 0, true, 1, 2.5f, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, RestartRunsAFinishedTimerAgain) {
  auto timer = Counting(5, 1, true);
  timer->Start();
  engine_.StepSeconds(10.5f);
  ASSERT_TRUE(timer->finished());
  ASSERT_EQ(fires_, 1);

  timer->Restart();
  // Restart counts from zero: 4.5 s is short of the interval of 5, and one more second passes it.
  engine_.StepSeconds(4.5f);
  EXPECT_EQ(fires_, 1);
  engine_.StepSeconds(1);
  EXPECT_EQ(fires_, 2);
}

TEST_F(TimerTest, ALongFrameFiresOnceAndCarriesTheRemainder) {
  auto timer = Counting(0.1f, -1, true);
  timer->Start();
  engine_.StepFrames(1);  // the keeper's first Update comes with the next frame
  fires_ = 0;
  // The baseline is read after the first frame, since that frame may already have added to the
  // elapsed time.
  float before = timer->elapsed();

  engine_.RunFrame(0.25f);
  // 0.25 s covers two intervals of 0.1 but gives one fire. One interval is taken off, leaving the
  // baseline plus 0.15. That is still past the next due time, so the following short frame fires
  // again.
  EXPECT_EQ(fires_, 1);
  EXPECT_NEAR(timer->elapsed(), before + 0.15f, 1e-5f);
  engine_.RunFrame(1.0f / 60);
  EXPECT_EQ(fires_, 2);
}

TEST_F(TimerTest, PauseHoldsTheTimerAndStartResetsIt) {
  auto timer = Counting(1, -1, true);
  timer->Start();
  engine_.StepSeconds(0.75f);
  timer->Pause();
  engine_.StepSeconds(2);
  EXPECT_EQ(fires_, 0);
  EXPECT_EQ(TimerManager::Instance()->Count(), 1u) << "a paused timer stays registered";

  timer->Start();  // from zero: the 0.75 s before the pause are gone
  // Had the 0.75 s been kept, the timer would reach 1.25 s here and fire. Counting from zero it
  // stands at 0.5 s, and fires in the next step on passing 1 s.
  engine_.StepSeconds(0.5f);
  EXPECT_EQ(fires_, 0);
  engine_.StepSeconds(0.6f);
  EXPECT_EQ(fires_, 1);
}

TEST_F(TimerTest, StartAfterStopRegistersAgain) {
  auto timer = Counting(1, -1, true);
  timer->Start();
  timer->Stop();
  EXPECT_EQ(TimerManager::Instance()->Count(), 0u);

  timer->Start();
  EXPECT_EQ(TimerManager::Instance()->Count(), 1u);
  engine_.StepSeconds(1.5f);
  EXPECT_EQ(fires_, 1);
}

TEST_F(TimerTest, AThrowingCallbackIsLoggedUsesItsIntervalAndSparesTheOthers) {
  int throws = 0;
  auto bad = Timer::Create(
      1, -1,
      [&] {
        ++throws;
        throw std::runtime_error("tick failed");
      },
      true);
  auto good = Counting(1, -1, true);
  bad->Start();
  good->Start();
  engine::LogCapture log;

  engine_.StepSeconds(2.5f);
  // The interval has to be used up although the callback threw; otherwise the timer would stay due
  // and throw again on each frame. The exception must not leave the update loop either, or good
  // would miss its turns.
  EXPECT_EQ(throws, 2) << "once per interval, not once per frame";
  EXPECT_EQ(fires_, 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tick failed"));
}

TEST_F(TimerTest, ACallbackMayStopItsOwnTimer) {
  std::shared_ptr<Timer> timer;
  // The variable is declared beforehand because the lambda refers to it. The callback stops the
  // timer and drops the test's pointer while that timer is still running it, so the keeper must
  // hold the timer until the callback returns.
  timer = Timer::Create(
      1, -1,
      [&] {
        ++fires_;
        timer->Stop();
        timer.reset();  // the keeper's hold is all that is left
      },
      true);
  timer->Start();
  engine_.StepSeconds(3.5f);
  EXPECT_EQ(fires_, 1);
  EXPECT_EQ(TimerManager::Instance()->Count(), 0u);
}

TEST_F(TimerTest, TheKeeperIsOnePersistentObjectRemadeWhenDestroyed) {
  TimerManager* first = TimerManager::Instance();
  EXPECT_EQ(first->gameObject()->name(), "TimerManager");
  EXPECT_EQ(TimerManager::Instance(), first);
  engine_.LoadScene("Next");
  EXPECT_EQ(TimerManager::Instance(), first) << "it survives scene loads";

  engine::Destroy(first->gameObject());
  // The step completes the destruction, so the next Instance call has to make a new keeper, which
  // starts without timers.
  engine_.StepFrames(1);
  TimerManager* second = TimerManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject()->name(), "TimerManager");
  EXPECT_EQ(second->Count(), 0u);
}

}  // namespace

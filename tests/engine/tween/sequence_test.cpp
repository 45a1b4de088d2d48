/*
 * Builds sequences of tweens, intervals and callbacks, steps an engine by whole frames and checks
 * values, callback counts and handle state at chosen frames. Sixty frames make one second, so
 * expected values follow from the frame number and the linear ease. Tests count frames from their
 * own start through the fixture. Where a callback uses the sequence it belongs to, the handle is
 * declared before the chain is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TestValue.h"

using namespace engine;
using tween_test::Value;

namespace {

// Holds the engine that must be alive before a tween or sequence is made, along with the frame the
// test has reached.
class SequenceTest : public ::testing::Test {
 protected:
  // The getter and setter capture the address of v, so the Value must stay in place for as long as
  // the tween can run. The linear ease keeps expected numbers simple: half the time gives half the
  // way.
  static Tween Linear(Value& v, float end, float duration) {
    return Tweens::To(v.get(), v.set(), end, duration).SetEase(Ease::Linear);
  }
  // Steps to an absolute time (in frames) since the test began.
  void StepTo(int frame) {
    // StepFrames takes a count, so the absolute frame is turned into a difference: StepTo(90)
    // after StepTo(30) steps 60 frames. Frames passed to StepTo must therefore not go down within
    // a test.
    engine_.StepFrames(frame - frame_);
    frame_ = frame;
  }

  Engine engine_;
  int frame_ = 0;
};

TEST_F(SequenceTest, AppendJoinInsertPlaceTweensOnTheTimeline) {
  Value a, b, c, d;
  Sequence s = Tweens::Sequence()
                   .Append(Linear(a, 1, 1))             // 0 .. 1
                   .Join(Linear(b, 1, 0.5f))            // 0 .. 0.5
                   .Append(Linear(c, 1, 1))             // 1 .. 2
                   .Insert(0.25f, Linear(d, 1, 0.5f));  // 0.25 .. 0.75
  StepTo(30);
  EXPECT_NEAR(a.v, 0.5f, 1e-3);
  EXPECT_EQ(b.v, 1.0f);
  EXPECT_NEAR(d.v, 0.5f, 1e-3);
  EXPECT_EQ(c.sets, 0);  // not reached yet
  c.v = 0.5f;            // so its start is read when the sequence reaches it
  StepTo(90);
  EXPECT_EQ(a.v, 1.0f);
  // c was set to 0.5 before its slot began and heads for 1 between 1 s and 2 s. Frame 90 is 1.5 s,
  // half way, which gives 0.75.
  EXPECT_NEAR(c.v, 0.75f, 1e-3);
  EXPECT_TRUE(s.IsPlaying());
  // The timeline is 2 s long, which is frame 120. The five extra frames leave room for rounding in
  // the summed frame times.
  StepTo(125);
  EXPECT_EQ(c.v, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinFollowsTheLastTweenNotTheLastCallback) {
  Value a, b;
  // The interval makes the timeline 1 s long, so the callback lands at 1 s while a sits at 0. Had
  // Join followed the callback, b would still be untouched at frame 15.
  Tweens::Sequence().AppendInterval(1).Insert(0, Linear(a, 1, 0.5f)).AppendCallback([] {}).Join(Linear(b, 1, 0.5f));
  StepTo(15);
  EXPECT_NEAR(b.v, 0.5f, 1e-3);  // joined at 0, beside a
}

TEST_F(SequenceTest, CallbacksAndIntervalsFireAtTheirTimes) {
  std::vector<std::string> log;
  // The returned callback keeps its own copy of the text, since it runs long after note has
  // returned, but refers to the one shared log.
  auto note = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
  Tweens::Sequence()
      .AppendCallback(note("a"))  // 0.5 after the prepend
      .AppendInterval(1)
      .AppendCallback(note("b"))          // 1.5
      .InsertCallback(0.5f, note("mid"))  // 1.0
      .PrependInterval(0.5f)
      .OnComplete(note("done"));
  // The events fall at 0.5, 1.0 and 1.5 s, which are frames 30, 60 and 90. Each is checked three
  // frames before and after, so rounding cannot flip a result. Frame 200 shows that nothing fires
  // a second time.
  const std::vector<std::pair<int, std::vector<std::string>>> checkpoints = {
      {27, {}},
      {33, {"a"}},
      {57, {"a"}},
      {63, {"a", "mid"}},
      {87, {"a", "mid"}},
      {93, {"a", "mid", "b", "done"}},
      {200, {"a", "mid", "b", "done"}},
  };
  for (const auto& [frame, expected] : checkpoints) {
    StepTo(frame);
    EXPECT_EQ(log, expected) << "frame " << frame;
  }
}

TEST_F(SequenceTest, CallbackAtTimeZeroFiresOnTheFirstUpdate) {
  int calls = 0;
  Tweens::Sequence().AppendCallback([&] { ++calls; }).AppendInterval(1);
  // Building the sequence runs nothing, even for a callback at time zero. It waits for the first
  // update.
  EXPECT_EQ(calls, 0);
  StepTo(1);
  EXPECT_EQ(calls, 1);
  StepTo(30);
  EXPECT_EQ(calls, 1);
}

// With no length at all, completion still waits for an update, so an OnComplete attached after
// creation is not missed.
TEST_F(SequenceTest, EmptySequenceCompletesOnFirstUpdate) {
  int completes = 0;
  Sequence s = Tweens::Sequence().OnComplete([&] { ++completes; });
  StepTo(1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LoopsReplayCallbacksAndTweensEachPass) {
  Value fill;
  int starts = 0, completes = 0;
  Tweens::Sequence().AppendCallback([&] { ++starts; }).Append(Linear(fill, 1, 1)).SetLoops(3).OnComplete([&] {
    ++completes;
  });
  // A pass takes 60 frames, so 30, 90 and 150 are the middles of passes one, two and three. The
  // starting callback has then run once per pass, while completion is reported once, after the
  // last pass.
  const std::vector<std::tuple<int, int, float>> checkpoints = {{30, 1, 0.5f}, {90, 2, 0.5f}, {150, 3, 0.5f}};
  for (auto [frame, expected_starts, expected_fill] : checkpoints) {
    StepTo(frame);
    EXPECT_EQ(starts, expected_starts) << "frame " << frame;
    EXPECT_NEAR(fill.v, expected_fill, 1e-2) << "frame " << frame;
  }
  StepTo(200);
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(fill.v, 1.0f);
}

// The first pass ends at frame 60 and the second runs back to the start by frame 120. At frame 90
// the value is half way back, and the return to time zero fires the callback there again.
TEST_F(SequenceTest, YoyoLoopsRunTheTimelineBackwards) {
  Value v;
  int at_zero = 0;
  Tweens::Sequence().AppendCallback([&] { ++at_zero; }).Append(Linear(v, 1, 1)).SetLoops(2, LoopType::Yoyo);
  StepTo(90);
  EXPECT_NEAR(v.v, 0.5f, 1e-2);
  StepTo(150);
  EXPECT_EQ(v.v, 0.0f);
  EXPECT_EQ(at_zero, 2);  // going out and coming back
}

// A loading bar: the label is set, the bar emptied, then filled over 3 s;
// when full it starts over.
TEST_F(SequenceTest, RestartFromItsOwnCompletionReplaysEveryPass) {
  Value fill;
  fill.v = 0.8f;  // left over from an earlier screen
  int label_sets = 0, completes = 0;
  // The completion callback captures s by reference and restarts it, so s must exist before the
  // chain and outlive the stepping.
  Sequence s = Tweens::Sequence();
  s.AppendCallback([&] { ++label_sets; })
      .AppendCallback([&] { fill.v = 0; })
      .Append(Linear(fill, 1, 3))
      .OnComplete([&] {
        ++completes;
        s.Restart();
      });
  // The bar takes 180 frames. At frame 1 it must read about 1/180 and not 0.8, which proves that
  // the emptying callback runs before the tween captures its start. The later checkpoints add 181
  // frames per pass, and the tolerance of 0.02 covers a drift of about three frames.
  const std::vector<std::tuple<int, int, float>> checkpoints = {
      {1, 1, 1.0f / 180}, {90, 1, 0.5f}, {181 + 90, 2, 0.5f}, {362 + 90, 3, 0.5f}};
  for (auto [frame, expected_labels, expected_fill] : checkpoints) {
    StepTo(frame);
    EXPECT_EQ(label_sets, expected_labels) << "frame " << frame;
    EXPECT_NEAR(fill.v, expected_fill, 0.02f) << "frame " << frame;
  }
  EXPECT_EQ(completes, 2);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, RestartRewindsToCapturedStartsAndRefiresStartCallbacks) {
  Value a, b;
  a.v = 2;
  int starts = 0;
  Sequence s = Tweens::Sequence()
                   .AppendCallback([&] { ++starts; })
                   .Append(Linear(a, 4, 1))
                   .Append(Linear(b, 1, 1))
                   .SetAutoKill(false);
  StepTo(90);
  EXPECT_NEAR(b.v, 0.5f, 1e-2);
  a.v = 100;  // not re-read: the replay starts where it first started
  s.Restart();
  // Both values are back at their starts before another frame is stepped, so Restart itself writes
  // them. From 2 towards 4, thirty frames later, a reads 3.
  EXPECT_EQ(a.v, 2.0f);
  EXPECT_EQ(b.v, 0.0f);
  StepTo(90 + 30);
  EXPECT_EQ(starts, 2);
  EXPECT_NEAR(a.v, 3, 1e-2);
}

TEST_F(SequenceTest, WithoutAutoKillItStaysAfterCompletingAndCanReplay) {
  Value v;
  int completes = 0;
  Sequence s = Tweens::Sequence().Append(Linear(v, 1, 0.5f)).SetAutoKill(false).OnComplete([&] { ++completes; });
  StepTo(60);
  EXPECT_TRUE(s.IsActive());
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(completes, 1);
  // The sequence ended at frame 30 and has been idle since. Restarted at frame 60, it is half way
  // at frame 75 and completes again by frame 90.
  s.Restart();
  StepTo(75);
  EXPECT_NEAR(v.v, 0.5f, 1e-2);
  StepTo(120);
  EXPECT_EQ(completes, 2);
}

TEST_F(SequenceTest, PausedSequenceHoldsItsTweensWhichTheServiceNoLongerDrives) {
  LogCapture log;
  Value v;
  Tween t = Linear(v, 1, 1);
  Sequence s = Tweens::Sequence().Append(t);
  s.Pause();
  StepTo(30);
  // No writes in 30 frames show that a tween, once appended, is moved only by its sequence and not
  // also by itself.
  EXPECT_EQ(v.sets, 0);
  t.Kill();  // the sequence owns it
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "sequence"));
  EXPECT_TRUE(t.IsActive());
  s.Play();
  // Paused frames do not count: only the 30 frames after Play move the tween, giving 0.5.
  StepTo(60);
  EXPECT_NEAR(v.v, 0.5f, 1e-3);
}

// Killing the sequence also kills the tween inside it, and each reports its own OnKill once.
// Completion stays silent because the end was not reached.
TEST_F(SequenceTest, KillStopsTheSequenceAndItsTweens) {
  Value v;
  int seq_kills = 0, tween_kills = 0, completes = 0;
  Tween t = Linear(v, 1, 1).OnKill([&] { ++tween_kills; });
  Sequence s = Tweens::Sequence().Append(t).OnKill([&] { ++seq_kills; }).OnComplete([&] { ++completes; });
  StepTo(30);
  s.Kill();
  // Comparing the number of writes is stricter than comparing values, since it would also notice a
  // repeated write of the same value.
  int sets = v.sets;
  StepTo(120);
  EXPECT_EQ(v.sets, sets);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(seq_kills, 1);
  EXPECT_EQ(tween_kills, 1);
  EXPECT_EQ(completes, 0);
}

TEST_F(SequenceTest, KillFromOwnCallbackSkipsTheRest) {
  Value v;
  int later = 0;
  Sequence s = Tweens::Sequence();
  // The kill happens during the first update, at time zero. The joined tween must not be written
  // even in that same update.
  s.AppendCallback([&] { s.Kill(); }).Join(Linear(v, 1, 1)).AppendCallback([&] { ++later; });
  StepTo(120);
  EXPECT_EQ(v.sets, 0);
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompleteJumpsToTheEndWithoutItsCallbacks) {
  Value a, b;
  int callbacks = 0, completes = 0;
  Sequence s = Tweens::Sequence()
                   .Append(Linear(a, 1, 1))
                   .AppendCallback([&] { ++callbacks; })
                   .Append(Linear(b, 2, 1))
                   .OnComplete([&] { ++completes; });
  StepTo(10);
  // At frame 10, a is part way and b has not begun, yet both must land on their ends. The callback
  // between them is jumped over, but OnComplete still runs.
  s.Complete();
  EXPECT_EQ(a.v, 1.0f);
  EXPECT_EQ(b.v, 2.0f);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CannotChangeOnceStarted) {
  LogCapture log;
  Value a, b;
  Sequence s = Tweens::Sequence().Append(Linear(a, 1, 0.5f));
  StepTo(1);
  Tween late = Linear(b, 1, 0.5f);
  // One step has been taken, so both calls are refused with a warning. Had the five seconds been
  // added, the sequence would still be active at frame 40.
  s.Append(late).AppendInterval(5);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "started"));
  StepTo(40);
  EXPECT_FALSE(s.IsActive());  // its length did not grow
  EXPECT_EQ(b.v, 1.0f);        // and the refused tween ran on its own
}

TEST_F(SequenceTest, InfiniteNestedLoopsPlayOnce) {
  LogCapture log;
  Value v;
  // A tween that loops without end would give the sequence no finite length, so it is played as a
  // single pass of 0.5 s and a warning is logged.
  Sequence s = Tweens::Sequence().Append(Linear(v, 1, 0.5f).SetLoops(-1));
  StepTo(40);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "forever"));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(v.v, 1.0f);
}

TEST_F(SequenceTest, LinkedSequenceDiesWithItsTarget) {
  GameObject* go = GameObject::Create("panel");
  Value v;
  Sequence s = Tweens::Sequence().Append(Linear(v, 1, 1)).SetLink(go);
  StepTo(10);
  Destroy(go);
  StepTo(11);
  // The count is taken one frame after Destroy, because the object still lives during that frame
  // and the tween may write once more.
  int sets = v.sets;
  StepTo(60);
  EXPECT_EQ(v.sets, sets);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhileTimeScaleIsZero) {
  Value v;
  // SetUpdate(true) makes the sequence follow unscaled time, so a time scale of zero does not hold
  // it.
  Tweens::Sequence().Append(Linear(v, 1, 1)).SetUpdate(true);
  Time::set_timeScale(0);
  StepTo(30);
  EXPECT_NEAR(v.v, 0.5f, 1e-3);
}

}  // namespace

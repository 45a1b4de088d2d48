/*
 * Drives single tweens through an engine, at 60 frames per second, and checks the values written,
 * the callback counts and the state of the handle. The life of a tween is followed from creation
 * through its delay, the capture of its start, updates and loops to completion or kill. Several
 * tests call back into the tween from its own callbacks, where a handle must already exist for the
 * lambda to capture. The counter in Value shows when writes happen, not only what was written.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TestValue.h"

using namespace engine;

namespace {

using tween_test::Value;

// The engine exists before a test body makes its first tween. The value x lives in the fixture, so
// it stays valid while tweens hold its address.
class TweenTest : public ::testing::Test {
 protected:
  Tween Linear(float end, float duration) { return Tweens::To(x.get(), x.set(), end, duration).SetEase(Ease::Linear); }

  Engine engine_;
  Value x;
};

TEST_F(TweenTest, ReachesEndExactlyAndDies) {
  int completes = 0, kills = 0;
  Tween t = Linear(10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  engine_.StepFrames(30);
  EXPECT_NEAR(x.v, 5, 1e-3);
  EXPECT_TRUE(t.IsPlaying());
  // Frame 61 is one past the nominal end, so rounding in the summed frame times cannot leave the
  // tween just short of it.
  engine_.StepFrames(31);
  EXPECT_EQ(x.v, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tweens::To(x.get(), x.set(), 1.0f, 1);
  engine_.StepFrames(30);
  // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, where a linear ease would give 0.5.
  EXPECT_NEAR(x.v, 0.75f, 1e-3);
}

TEST_F(TweenTest, ZeroDurationSetsEndOnFirstUpdate) {
  int completes = 0;
  Tween t = Tweens::To(x.get(), x.set(), 3.0f, 0).OnComplete([&] { ++completes; });
  // Even with no duration, nothing is written at creation. The end arrives with the first update,
  // and the final check shows it is written just once.
  EXPECT_EQ(x.sets, 0);
  engine_.StepFrames(1);
  EXPECT_EQ(x.v, 3.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
  engine_.StepFrames(5);
  EXPECT_EQ(x.sets, 1);
}

TEST_F(TweenTest, StartValueIsReadOnFirstUpdateNotAtCreation) {
  Linear(10, 1);
  x.v = 5;  // changed after creation, before the first frame
  engine_.StepFrames(1);
  // From 5 to 10 over 60 frames, the first frame adds 5/60. Had the start been read at creation, x
  // would be about 0.17 here.
  EXPECT_NEAR(x.v, 5 + 5.0f / 60, 1e-4);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueAtThatTime) {
  Tween t = Linear(10, 1).SetDelay(0.5f);
  engine_.StepFrames(20);
  EXPECT_EQ(x.sets, 0);
  x.v = 4;                 // still inside the delay
  engine_.StepFrames(40);  // 1.0 s: half way through the tween
  // One second less the 0.5 s delay leaves half the tween. It starts from 4, the value when the
  // delay ended, so half way to 10 is 7.
  EXPECT_NEAR(x.v, 7, 1e-3);
  engine_.StepFrames(31);
  EXPECT_EQ(x.v, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteOnce) {
  struct Case {
    LoopType type;
    std::vector<std::pair<int, float>> frame_values;
    float end;
  };
  // Frame 75 is a quarter into the second pass: Restart is at 0.25 on its way up, while Yoyo is at
  // 0.75 on its way down. Frame 150 is the middle of the third pass, where both read 0.5.
  const std::vector<Case> cases = {
      {LoopType::Restart, {{30, 0.5f}, {75, 0.25f}, {150, 0.5f}}, 1.0f},
      {LoopType::Yoyo, {{30, 0.5f}, {75, 0.75f}, {150, 0.5f}}, 1.0f},  // three loops end forward
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Engine engine;
    Value v;
    int completes = 0;
    Tweens::To(v.get(), v.set(), 1.0f, 1).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completes; });
    int frame = 0;
    for (auto [at, expected] : c.frame_values) {
      engine.StepFrames(at - frame);
      frame = at;
      EXPECT_NEAR(v.v, expected, 1e-3) << "frame " << at;
      EXPECT_EQ(completes, 0);
    }
    engine.StepFrames(200 - frame);
    EXPECT_EQ(v.v, c.end);
    EXPECT_EQ(completes, 1);
  }
}

// The value goes from 2 to 4 and back. Frame 90 is half way back, at 3, and the end of an even
// number of passes is the captured start, not the target.
TEST_F(TweenTest, YoyoWithEvenLoopsEndsAtStart) {
  x.v = 2;
  Linear(4, 1).SetLoops(2, LoopType::Yoyo);
  engine_.StepFrames(90);
  EXPECT_NEAR(x.v, 3, 1e-3);
  engine_.StepFrames(40);
  EXPECT_EQ(x.v, 2.0f);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
  int completes = 0;
  Tween t = Linear(1, 1).SetLoops(-1).OnComplete([&] { ++completes; });
  engine_.StepFrames(600 + 15);  // 10.25 s
  // Ten full passes have gone by and the eleventh is a quarter done.
  EXPECT_NEAR(x.v, 0.25f, 1e-2);
  t.Complete();  // no end to jump to
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(completes, 0);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillFromInsideOnUpdateStopsAtOnce) {
  int updates = 0, completes = 0, kills = 0;
  // The handle is made first and the callbacks attached afterwards, because they capture t by
  // reference.
  Tween t = Linear(10, 1);
  t.OnUpdate([&] {
     if (++updates == 3) t.Kill();
   })
      .OnComplete([&] { ++completes; })
      .OnKill([&] {
        ++kills;
        t.Kill();  // killing again from OnKill is a no-op
      });
  engine_.StepFrames(120);
  EXPECT_EQ(updates, 3);
  // The setter runs before OnUpdate, so the third write has already happened when the third
  // callback kills the tween. No fourth write follows.
  EXPECT_EQ(x.sets, 3);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteFromInsideOnUpdateFinishesOnce) {
  int completes = 0;
  Tween t = Linear(10, 1);
  // Completing a tween can itself raise OnUpdate, which here asks for completion again. The nested
  // request must not recurse or report a second completion.
  t.OnUpdate([&] { t.Complete(); }).OnComplete([&] { ++completes; });
  engine_.StepFrames(3);
  EXPECT_EQ(x.v, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillAndCompleteFromOutside) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*act)(Tween&);
    bool at_end;
  };
  const std::vector<Case> cases = {
      {"Kill", [](Tween& t) { t.Kill(); }, false},
      {"Kill(true)", [](Tween& t) { t.Kill(true); }, true},
      {"Complete", [](Tween& t) { t.Complete(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Value v;
    int completes = 0, kills = 0;
    Tween t = Tweens::To(v.get(), v.set(), 10.0f, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    engine.StepFrames(10);
    // Kill leaves the value wherever the tween had brought it, so the value just before the action
    // is what must still stand 60 frames later.
    float before = v.v;
    c.act(t);
    EXPECT_EQ(v.v, c.at_end ? 10.0f : before);
    EXPECT_EQ(completes, c.at_end ? 1 : 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    engine.StepFrames(60);
    EXPECT_EQ(v.v, c.at_end ? 10.0f : before);
  }
}

TEST_F(TweenTest, CompleteBeforeFirstUpdateCapturesStartThenEnds) {
  x.v = 3;
  int updates_seen_start = 0;
  // The comparison adds 1 only when the callback sees x at its end value, so the counter proves
  // that OnUpdate ran after the final write. Complete also skips the two-second delay.
  Tween t = Linear(10, 1).SetDelay(2).OnUpdate([&] { updates_seen_start += x.v == 10.0f; });
  t.Complete();
  EXPECT_EQ(x.v, 10.0f);
  EXPECT_EQ(updates_seen_start, 1);
}

TEST_F(TweenTest, RestartFromOnCompleteReplaysFromTheCapturedStart) {
  int completes = 0;
  float after_restart = -1;
  Tween t = Linear(1, 0.5f);
  t.OnComplete([&] {
    ++completes;
    t.Restart();
    // Read inside the callback, directly after Restart, to show that the rewind happens at once
    // and not in the next update.
    after_restart = x.v;
  });
  engine_.StepFrames(31);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(after_restart, 0.0f);  // rewound to its start
  engine_.StepFrames(15);
  // One frame of this 30-frame tween is worth about 0.033, so the tolerance allows for completion
  // falling a frame early or late.
  EXPECT_NEAR(x.v, 0.5f, 0.05f);
  engine_.StepFrames(20);
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Tween t = Linear(1, 1);
  engine_.StepFrames(15);
  t.Pause();
  float held = x.v;
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  engine_.StepFrames(60);
  EXPECT_EQ(x.v, held);
  t.Play();
  // Fifteen frames before the pause and fifteen after it make half a second. The 60 frames in
  // between do not count.
  engine_.StepFrames(15);
  EXPECT_NEAR(x.v, 0.5f, 1e-3);
}

TEST_F(TweenTest, DeadHandlesAreHarmless) {
  Tween never;
  Tween killed = Linear(1, 1);
  killed.Kill();
  engine_.StepFrames(2);  // the service has let go of it
  // One handle never had a tween and the other has lost its own. Both must accept the setters and
  // the control calls, and chaining has to go on working.
  for (Tween* t : {&never, &killed}) {
    t->SetDelay(1).SetLoops(2).SetEase(Ease::Linear).OnComplete([] {}).SetLink(nullptr);
    t->Pause();
    t->Play();
    t->Restart();
    t->Complete();
    t->Kill(true);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());
  }
  EXPECT_EQ(x.sets, 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZero) {
  Value scaled;
  Linear(1, 1).SetUpdate(true);
  Tweens::To(scaled.get(), scaled.set(), 1.0f, 1).SetEase(Ease::Linear);
  Time::set_timeScale(0);
  // With the time scale at zero only the tween set to unscaled time advances. The other keeps its
  // place and covers its first half after the scale returns to 1.
  engine_.StepFrames(30);
  EXPECT_NEAR(x.v, 0.5f, 1e-3);
  EXPECT_EQ(scaled.v, 0.0f);
  Time::set_timeScale(1);
  engine_.StepFrames(30);
  EXPECT_NEAR(scaled.v, 0.5f, 1e-3);
}

TEST_F(TweenTest, LinkedTargetDestroyedStopsTheTweenAfterTheFrame) {
  GameObject* go = GameObject::Create("target");
  Transform* tr = go->transform();
  int sets = 0, kills = 0;
  // The lambdas hold a raw transform pointer, which is valid only while the object lives. SetLink
  // is what ends the tween when the object goes.
  Tween t = Tweens::To([tr] { return tr->localPosition().x; },
                       [tr, &sets](float v) {
                         tr->set_localPosition({v, 0, 0});  // ASan flags a call after teardown
                         ++sets;
                       },
                       10.0f, 1)
                .SetLink(go)
                .OnKill([&] { ++kills; });
  engine_.StepFrames(10);
  EXPECT_EQ(sets, 10);
  Destroy(go);
  engine_.StepFrames(1);  // the object still lives during this frame and dies at its end
  EXPECT_EQ(sets, 11);
  EXPECT_FALSE(t.IsActive());
  engine_.StepFrames(30);
  EXPECT_EQ(sets, 11);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, TweensRunInCreationOrder) {
  std::vector<std::string> order;
  // Each setter keeps its own copy of the id, because the parameter is gone by the time the tween
  // runs.
  auto record = [&](std::string id) { return [&order, id](float) { order.push_back(id); }; };
  Tweens::To([] { return 0.0f; }, record("a"), 1.0f, 1);
  Tweens::To([] { return 0.0f; }, record("b"), 1.0f, 1);
  Tweens::To([] { return 0.0f; }, record("c"), 1.0f, 1);
  engine_.StepFrames(2);
  // Two frames give the same order twice, so tweens are updated in creation order within each
  // frame.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

TEST_F(TweenTest, TweensMadeInsideACallbackStartNextFrame) {
  Value y;
  Linear(1, 1).OnUpdate([&] {
    // The count is 1 only after the first write, so just one extra tween is made. It must wait for
    // the next frame even though the current update is still under way.
    if (x.sets == 1) Tweens::To(y.get(), y.set(), 1.0f, 1);
  });
  engine_.StepFrames(1);
  EXPECT_EQ(y.sets, 0);
  engine_.StepFrames(1);
  EXPECT_EQ(y.sets, 1);
}

// The callback throws whenever it runs, yet the value still reaches its end and completion is
// reported once.
TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  LogCapture log;
  int completes = 0;
  Linear(1, 0.5f).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] { ++completes; });
  engine_.StepFrames(40);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(x.v, 1.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CapacityIsAHintThatGrowsAndSaysSoOnce) {
  LogCapture log;
  Tweens::SetTweensCapacity(2, 1);
  // The vector gets its full size before the tweens are made. Growing it later would move the
  // values whose addresses the getters and setters hold.
  std::vector<Value> values(6);
  for (auto& v : values) Tweens::To(v.get(), v.set(), 1.0f, 0.5f);
  Value in_sequence;
  for (int i = 0; i < 3; ++i) Tweens::Sequence().Append(Tweens::To(in_sequence.get(), in_sequence.set(), 1.0f, 0.5f));
  engine_.StepFrames(40);
  for (auto& v : values) EXPECT_EQ(v.v, 1.0f);
  EXPECT_EQ(in_sequence.v, 1.0f);
  // Nine tweens exceed the hint of 2 and three sequences exceed the hint of 1, but the log may
  // mention capacity only once.
  EXPECT_EQ(log.Count("capacity"), 1u);
}

TEST_F(TweenTest, OtherValueTypes) {
  Vector2 v2{0, 0};
  Vector3 v3{1, 1, 1};
  Color c{0, 0, 0, 0};
  double d = 0;
  Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{2, 4}, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 5, -1}, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0.2f, 1}, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return d; }, [&](double v) { d = v; }, 100.0, 1).SetEase(Ease::Linear);
  // Half way, components are blended separately: y of v3 goes from 1 to 5 and reads 3, and z goes
  // from 1 to -1 and reads 0.
  engine_.StepFrames(30);
  EXPECT_NEAR(v2.x, 1, 1e-3);
  EXPECT_NEAR(v2.y, 2, 1e-3);
  EXPECT_NEAR(v3.y, 3, 1e-3);
  EXPECT_NEAR(v3.z, 0, 1e-3);
  EXPECT_NEAR(c.g, 0.25f, 1e-3);
  EXPECT_NEAR(c.a, 0.5f, 1e-3);
  EXPECT_NEAR(d, 50, 1e-2);
  engine_.StepFrames(31);
  EXPECT_EQ(v3, (Vector3{3, 5, -1}));
  EXPECT_EQ(c, (Color{1, 0.5f, 0.2f, 1}));
  EXPECT_EQ(d, 100.0);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  x.v = 2;
  // The end of 3 is added to the captured start of 2, giving 5. Taken as an absolute target, it
  // would stop at 3.
  Linear(3, 0.5f).SetRelative();
  engine_.StepFrames(40);
  EXPECT_EQ(x.v, 5.0f);
}

// Uses plain TEST so that no fixture builds an engine. Making a tween or a sequence must then give
// an inactive handle and log an error.
TEST(TweenWithoutEngineTest, GivesAnInactiveTweenAndLogs) {
  LogCapture log;
  float v = 0;
  Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(Tweens::Sequence().IsActive());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "engine"));
}

}  // namespace

/*
 * Starts coroutines on components or directly on the scheduler, steps the engine by hand and
 * checks the frame on which each part runs. The part up to the first suspension runs inside the
 * start call, and later parts run inside StepFrames. Routines report through references to frame
 * lists, traces and counters owned by the tests, so those must outlive the routine frames. Guards
 * inside some routines show when a stopped, orphaned or abandoned frame is really destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/RoutineScheduler.h"

using namespace engine;

namespace {

using Frames = std::vector<std::int64_t>;
using Trace = std::vector<std::string>;

// Lives in a routine's frame; tells the test that the frame was destroyed.
struct FrameGuard {
  // Must point to a flag that outlives the routine frame, since the destructor writes through it.
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

class Runner : public MonoBehaviour {
 public:
  const char* TypeName() const override { return "Runner"; }
};

class LoadOperation : public AsyncOperation {};

void MarkFrame(Frames& frames) { frames.push_back(Time::frameCount()); }

Routine AfterNextFrame(Frames& frames) {
  co_await NextFrame();
  MarkFrame(frames);
}
Routine AfterTwoFrames(Frames& frames) {
  co_await NextFrame();
  co_await NextFrame();
  MarkFrame(frames);
}
Routine AfterHalfSecond(Frames& frames) {
  co_await WaitForSeconds(0.5f);
  MarkFrame(frames);
}
Routine AfterZeroSeconds(Frames& frames) {
  co_await WaitForSeconds(0);
  MarkFrame(frames);
}
Routine AfterHalfRealSecond(Frames& frames) {
  co_await WaitForSecondsRealtime(0.5f);
  MarkFrame(frames);
}

// Never ends by itself, so the guard can fire only when the frame is destroyed from outside. The
// first step is counted at the start: after n frames the count is n + 1.
Routine EveryFrame(int& steps, bool& destroyed) {
  FrameGuard guard{&destroyed};
  for (;;) {
    ++steps;
    co_await NextFrame();
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  Runner* NewRunner(const char* name = "Runner") { return GameObject::Create(name)->AddComponent<Runner>(); }
  RoutineScheduler& scheduler() { return engine_.Service<RoutineScheduler>(); }

  // Declared before the engine: routine frames still refer to them as the engine ends.
  Frames frames_;
  Trace trace_;
  bool destroyed_ = false;
  bool other_destroyed_ = false;
  bool flags_[4] = {};
  Engine engine_;
};

struct WaitCase {
  const char* name;
  // A factory, because each test needs a fresh routine bound to its own frame list.
  Routine (*make)(Frames&);
  std::int64_t frames_later;
};
// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitKindTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// The routine starts at frame 3, so the half-second wait of 30 frames must end at frame 33. The
// list must hold exactly one entry, which also rules out a second resume.
TEST_P(WaitKindTest, ResumesOnTheExpectedFrameAndNoSooner) {
  engine_.StepFrames(3);
  NewRunner()->StartCoroutine(GetParam().make(frames_));
  EXPECT_TRUE(frames_.empty());
  for (int i = 0; i < 40; ++i) engine_.StepFrames(1);
  EXPECT_EQ(frames_, Frames{3 + GetParam().frames_later});
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Waits, WaitKindTest,
                         ::testing::Values(WaitCase{"NextFrame", AfterNextFrame, 1},
                                           WaitCase{"TwoNextFrames", AfterTwoFrames, 2},
                                           WaitCase{"HalfSecond", AfterHalfSecond, 30},
                                           WaitCase{"ZeroSeconds", AfterZeroSeconds, 1},
                                           WaitCase{"HalfRealSecond", AfterHalfRealSecond, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

Routine Steps(Trace& trace) {
  trace.push_back("first");
  co_await NextFrame();
  trace.push_back("second");
}

TEST_F(RoutineTest, StartCoroutineRunsToTheFirstSuspensionBeforeReturning) {
  Coroutine handle = NewRunner()->StartCoroutine(Steps(trace_));
  EXPECT_EQ(trace_, Trace{"first"});
  EXPECT_TRUE(handle.IsRunning());
  engine_.StepFrames(1);
  EXPECT_EQ(trace_, (Trace{"first", "second"}));
  EXPECT_FALSE(handle);
}

class StartsInStart : public MonoBehaviour {
 public:
  explicit StartsInStart(Frames& frames) : frames_(frames) {}
  void Start() override { StartCoroutine(AfterNextFrame(frames_)); }

 private:
  Frames& frames_;
};

// Start runs in frame 1 and the routine suspends there. It must wait for frame 2, even though
// routines may still be stepped later in frame 1.
TEST_F(RoutineTest, RoutineStartedDuringAFrameResumesTheFollowingFrame) {
  GameObject::Create("Starter")->AddComponent<StartsInStart>(frames_);
  engine_.StepFrames(3);
  EXPECT_EQ(frames_, Frames{2});
}

// Sixty frames at scale zero add nothing to the scaled wait. It then needs its full 30 frames at
// scale one and ends at frame 90, while the realtime wait ends at frame 30.
TEST_F(RoutineTest, ScaledWaitHoldsAtTimeScaleZeroWhileRealtimeWaitEnds) {
  Frames scaled, real;
  Runner* runner = NewRunner();
  Time::set_timeScale(0);
  runner->StartCoroutine(AfterHalfSecond(scaled));
  runner->StartCoroutine(AfterHalfRealSecond(real));
  engine_.StepFrames(60);
  EXPECT_TRUE(scaled.empty());
  EXPECT_EQ(real, Frames{30});
  Time::set_timeScale(1);
  engine_.StepFrames(30);
  EXPECT_EQ(scaled, Frames{90});
}

// The flag and counter are references to the test's case, so the test can flip the flag while the
// routine is suspended.
Routine UntilFlag(const bool& flag, int& checks, Frames& frames) {
  co_await WaitUntil([&] {
    ++checks;
    return flag;
  });
  MarkFrame(frames);
}
Routine WhileNotFlag(const bool& flag, int& checks, Frames& frames) {
  co_await WaitWhile([&] {
    ++checks;
    return !flag;
  });
  MarkFrame(frames);
}

// The start itself does not call the predicate: five frames give five checks. The sixth check sees
// the flag and ends the wait in that same frame, and the two frames after it add no check.
TEST_F(RoutineTest, PredicateWaitsAreCheckedOncePerFrameUntilTheyEnd) {
  struct Case {
    Routine (*make)(const bool&, int&, Frames&);
    bool flag = false;
    int checks = 0;
    Frames frames;
  };
  Case cases[] = {{UntilFlag, false, 0, {}}, {WhileNotFlag, false, 0, {}}};
  Runner* runner = NewRunner();
  for (auto& c : cases) runner->StartCoroutine(c.make(c.flag, c.checks, c.frames));
  engine_.StepFrames(5);
  for (auto& c : cases) {
    EXPECT_EQ(c.checks, 5);
    EXPECT_TRUE(c.frames.empty());
    c.flag = true;
  }
  engine_.StepFrames(3);
  for (auto& c : cases) {
    EXPECT_EQ(c.checks, 6);
    EXPECT_EQ(c.frames, Frames{6});
  }
}

// The trace entries carry the frame number, so a late resume shows up as a wrong text.
Routine Inner(Trace& trace, bool& destroyed) {
  FrameGuard guard{&destroyed};
  trace.push_back("inner starts " + std::to_string(Time::frameCount()));
  co_await NextFrame();
  co_await NextFrame();
  trace.push_back("inner ends " + std::to_string(Time::frameCount()));
}
Routine Outer(Trace& trace, bool& inner_destroyed) {
  trace.push_back("outer starts");
  co_await Inner(trace, inner_destroyed);
  trace.push_back("outer goes on " + std::to_string(Time::frameCount()));
  co_await NextFrame();
  trace.push_back("outer ends " + std::to_string(Time::frameCount()));
}

// Inner takes two frames from frame 0 and ends at frame 2. Outer goes on within that same frame,
// without losing one to the handover, and ends at frame 3.
TEST_F(RoutineTest, AwaitedSubRoutineRunsAtOnceAndItsCallerGoesOnWhenItEnds) {
  NewRunner()->StartCoroutine(Outer(trace_, destroyed_));
  EXPECT_EQ(trace_, (Trace{"outer starts", "inner starts 0"}));
  engine_.StepFrames(4);
  EXPECT_EQ(trace_, (Trace{"outer starts", "inner starts 0", "inner ends 2", "outer goes on 2", "outer ends 3"}));
  EXPECT_TRUE(destroyed_);
}

// The pointer is read a frame after the call, so the text must still exist then; the callers pass
// string literals.
Routine ThrowsAfterAFrame(const char* what) {
  co_await NextFrame();
  throw std::runtime_error(what);
}
Routine CatchesFromSubRoutine(Trace& trace) {
  try {
    co_await ThrowsAfterAFrame("inner failure");
  } catch (const std::runtime_error& e) {
    trace.push_back(std::string("caught ") + e.what());
  }
  co_await NextFrame();
  trace.push_back("done");
}

// The exception is rethrown at the co_await, where the caller catches it. The log must stay empty
// because a caught failure is not an unhandled one.
TEST_F(RoutineTest, SubRoutineExceptionReachesTheAwaitingRoutine) {
  LogCapture log;
  NewRunner()->StartCoroutine(CatchesFromSubRoutine(trace_));
  engine_.StepFrames(3);
  EXPECT_EQ(trace_, (Trace{"caught inner failure", "done"}));
  EXPECT_TRUE(log.Entries().empty());
}

Routine AwaitHandle(Coroutine other, Frames& frames) {
  co_await other;
  MarkFrame(frames);
}

// The awaited routine ends at frame 2 and the waiter resumes in that same frame. The two late
// waiters start after frame 4 and record it before StartCoroutine returns.
TEST_F(RoutineTest, AwaitingAHandleResumesOnceThatRoutineHasEnded) {
  Runner* runner = NewRunner();
  Frames first, waiter, late;
  Coroutine a = runner->StartCoroutine(AfterTwoFrames(first));
  runner->StartCoroutine(AwaitHandle(a, waiter));
  engine_.StepFrames(1);
  EXPECT_TRUE(waiter.empty());
  engine_.StepFrames(3);
  EXPECT_EQ(first, Frames{2});
  EXPECT_EQ(waiter, Frames{2});
  // An ended or empty handle does not suspend.
  runner->StartCoroutine(AwaitHandle(a, late));
  runner->StartCoroutine(AwaitHandle(Coroutine{}, late));
  EXPECT_EQ(late, (Frames{4, 4}));
}

// Taking the shared pointer by value keeps the operation alive in the routine frame while it is
// suspended.
Routine AwaitOperation(std::shared_ptr<LoadOperation> op, Frames& frames) {
  co_await op;
  MarkFrame(frames);
}

// Completion happens between frames 3 and 4, so the waiter resumes at frame 4. The second routine
// starts after frame 5 and records that number at once.
TEST_F(RoutineTest, AwaitingAnOperationResumesTheFrameAfterItCompletes) {
  auto op = std::make_shared<LoadOperation>();
  Runner* runner = NewRunner();
  runner->StartCoroutine(AwaitOperation(op, frames_));
  engine_.StepFrames(3);
  EXPECT_TRUE(frames_.empty());
  op->Complete(AsyncOperation::Status::Succeeded);
  engine_.StepFrames(2);
  EXPECT_EQ(frames_, Frames{4});
  // Already done: no suspension.
  runner->StartCoroutine(AwaitOperation(op, frames_));
  EXPECT_EQ(frames_, (Frames{4, 5}));
}

// One step at the start and two frames make three. The guard is checked before another frame runs,
// so destruction cannot be left to the next step.
TEST_F(RoutineTest, StopCoroutineDestroysTheFrameAtOnce) {
  int steps = 0;
  Runner* runner = NewRunner();
  Coroutine handle = runner->StartCoroutine(EveryFrame(steps, destroyed_));
  engine_.StepFrames(2);
  EXPECT_EQ(steps, 3);
  runner->StopCoroutine(handle);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(destroyed_);
  engine_.StepFrames(2);
  EXPECT_EQ(steps, 3);
}

// The owner's routines count the start and one frame, which gives 2. The other two also run the
// two later frames and reach 4.
TEST_F(RoutineTest, StopAllCoroutinesStopsOnlyThatOwnersRoutines) {
  // Two of the owner's, one of another component's, one with no owner.
  int steps[4] = {};
  Runner* owner = NewRunner("A");
  Runner* other = NewRunner("B");
  owner->StartCoroutine(EveryFrame(steps[0], flags_[0]));
  owner->StartCoroutine(EveryFrame(steps[1], flags_[1]));
  other->StartCoroutine(EveryFrame(steps[2], flags_[2]));
  scheduler().Start(EveryFrame(steps[3], flags_[3]));
  engine_.StepFrames(1);
  owner->StopAllCoroutines();
  engine_.StepFrames(2);
  EXPECT_EQ((std::vector<int>(steps, steps + 4)), (std::vector<int>{2, 2, 4, 4}));
  EXPECT_EQ((std::vector<bool>(flags_, flags_ + 4)), (std::vector<bool>{true, true, false, false}));
}

// Takes the handle by pointer because the first part runs before StartCoroutine has returned it.
// By the second part the caller has stored it.
Routine StopsItself(MonoBehaviour* owner, const Coroutine* self, Trace& trace) {
  trace.push_back("before");
  co_await NextFrame();
  owner->StopCoroutine(*self);
  trace.push_back("goes on to its next suspension");
  co_await NextFrame();
  trace.push_back("resumed after stop");
}

// A running frame cannot be destroyed under its own feet, so the stop takes effect at the next
// co_await. The last trace entry must never appear.
TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextSuspension) {
  Runner* runner = NewRunner();
  Coroutine self;
  self = runner->StartCoroutine(StopsItself(runner, &self, trace_));
  engine_.StepFrames(3);
  EXPECT_EQ(trace_, (Trace{"before", "goes on to its next suspension"}));
  EXPECT_FALSE(self);
}

// Destroy is deferred: the handle is still live right after it, and the next frame steps the
// routine once more before teardown. That gives 1 + 1 + 1 = 3 steps, and no more afterwards.
TEST_F(RoutineTest, DestroyedOwnerStopsItsRoutinesOnceTornDown) {
  int steps = 0;
  Runner* runner = NewRunner();
  Coroutine handle = runner->StartCoroutine(EveryFrame(steps, destroyed_));
  engine_.StepFrames(1);
  Destroy(runner->gameObject());
  EXPECT_TRUE(handle);
  engine_.StepFrames(1);  // still there for this frame's routines; torn down at its end
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(handle);
  engine_.StepFrames(2);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(destroyed_);
}

// Teardown happens while this routine is running, so it must not touch the owner after that call;
// the trace belongs to the test.
Routine DestroysOwnImmediately(GameObject* owner, Trace& trace) {
  co_await NextFrame();
  DestroyImmediate(owner);
  trace.push_back("still running after teardown");
  co_await NextFrame();
  trace.push_back("resumed");
}

TEST_F(RoutineTest, RoutineThatTearsDownItsOwnerEndsAtItsNextSuspension) {
  Runner* runner = NewRunner();
  Coroutine handle = runner->StartCoroutine(DestroysOwnImmediately(runner->gameObject(), trace_));
  engine_.StepFrames(3);
  EXPECT_EQ(trace_, Trace{"still running after teardown"});
  EXPECT_FALSE(handle);
}

// Deactivating the parent ends the child's routine after its first step, and activating the parent
// again does not revive it. The disabled component's routine keeps going: one step at the start
// plus three frames make 4.
TEST_F(RoutineTest, InactiveObjectStopsRoutinesButADisabledComponentDoesNot) {
  int hidden_steps = 0, disabled_steps = 0;
  GameObject* parent = GameObject::Create("Parent");
  Runner* hidden = NewRunner("Hidden");
  hidden->transform()->SetParent(parent->transform());
  Runner* disabled = NewRunner("Disabled");
  Coroutine hidden_handle = hidden->StartCoroutine(EveryFrame(hidden_steps, destroyed_));
  disabled->StartCoroutine(EveryFrame(disabled_steps, other_destroyed_));
  parent->SetActive(false);
  disabled->set_enabled(false);
  EXPECT_FALSE(hidden_handle);
  engine_.StepFrames(1);
  EXPECT_TRUE(destroyed_);
  parent->SetActive(true);
  engine_.StepFrames(2);
  EXPECT_EQ(hidden_steps, 1);
  EXPECT_EQ(disabled_steps, 4);
  EXPECT_FALSE(other_destroyed_);
}

// The empty trace shows that not even the first part ran, although an accepted start would have
// run it at once.
TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
  Runner* runner = NewRunner("Sleeping");
  runner->gameObject()->SetActive(false);
  LogCapture log;
  Coroutine handle = runner->StartCoroutine(Steps(trace_));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(trace_.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "routine not started: game object 'Sleeping' is inactive"));
}

Routine ThrowsAtOnce() {
  throw std::runtime_error("at once");
  // Never reached, but it makes this function a coroutine. Without it the exception would leave
  // the factory call itself instead of the routine's body.
  co_return;
}
Routine ThrowsOther() {
  co_await NextFrame();
  throw 42;
}
Routine ThrowingPredicate() {
  co_await WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
}

// Failures at the start, after a suspension, with a non-standard type and inside a predicate are
// all logged once. The healthy routine beside them must reach 1 + 3 = 4 steps, so a failure does
// not cut the frame short.
TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEndsWhileTheFrameGoesOn) {
  struct Case {
    Routine (*make)();
    const char* logged;
  };
  const Case cases[] = {
      {ThrowsAtOnce, "exception in Runner.routine: at once"},
      {[] { return ThrowsAfterAFrame("boom"); }, "exception in Runner.routine: boom"},
      {ThrowsOther, "Runner.routine threw a non-standard exception"},
      {ThrowingPredicate, "exception in Runner.routine: bad predicate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    LogCapture log;
    int steps = 0;
    bool destroyed = false;
    Runner* runner = NewRunner();
    Coroutine failing = runner->StartCoroutine(c.make());
    Coroutine healthy = runner->StartCoroutine(EveryFrame(steps, destroyed));
    engine_.StepFrames(3);
    EXPECT_EQ(log.Count(c.logged), 1u);
    EXPECT_FALSE(failing);
    EXPECT_EQ(steps, 4);
    // The counter and flag are locals of this loop pass, so the endless routine must go before
    // they leave scope.
    runner->StopCoroutine(healthy);
  }
}

Routine StartsAnother(MonoBehaviour* owner, Trace& trace) {
  trace.push_back("A1");
  co_await NextFrame();
  trace.push_back("A2");
  owner->StartCoroutine(Steps(trace));
  trace.push_back("A3");
}

// The nested start runs "first" between "A2" and "A3", inside the outer routine's step. Its second
// part waits for the following frame and does not slip into the current one.
TEST_F(RoutineTest, RoutineStartedInsideAStepRunsItsFirstPartAtOnceAndResumesNextFrame) {
  Runner* runner = NewRunner();
  runner->StartCoroutine(StartsAnother(runner, trace_));
  engine_.StepFrames(1);
  EXPECT_EQ(trace_, (Trace{"A1", "A2", "first", "A3"}));
  engine_.StepFrames(1);
  EXPECT_EQ(trace_, (Trace{"A1", "A2", "first", "A3", "second"}));
}

TEST(RoutineEngineEnd, SuspendedFramesAndTheirSubRoutinesAreDestroyedWithTheEngine) {
  Trace trace;
  bool inner_destroyed = false;
  // Set by the guard of the ownerless EveryFrame routine; Outer has no guard of its own.
  bool outer_destroyed = false;
  int steps = 0;
  {
    Engine engine;
    Runner* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    runner->StartCoroutine(Outer(trace, inner_destroyed));
    engine.Service<RoutineScheduler>().Start(EveryFrame(steps, outer_destroyed));
    // One frame leaves Inner at its second wait, with Outer suspended on it, so ending the engine
    // must destroy a nested frame as well.
    engine.StepFrames(1);
    EXPECT_FALSE(inner_destroyed || outer_destroyed);
  }
  EXPECT_TRUE(inner_destroyed);
  EXPECT_TRUE(outer_destroyed);
}

}  // namespace

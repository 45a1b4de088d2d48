/*
 * Drives a shared delayed-call manager through a live engine whose clock the tests step by hand,
 * so delays pass in simulated seconds. Callbacks made by the fixture append a label to one list,
 * and the tests compare that list to learn which calls ran and in what order. The cases cover
 * game-time delays, replacing and cancelling by key, waiting on a routine, and survival across a
 * scene load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/framework/DelayCallMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

using Sundry::DelayCallMgr;

class DelayCallMgrTest : public ::testing::Test {
 protected:
  engine::Engine engine_;
  std::vector<std::string> ran_;

  // The action captures this, so it may run only while the fixture lives. The label is copied into
  // it and so outlasts the call to Note.
  DelayCallMgr::Action Note(std::string what) {
    return [this, what] { ran_.push_back(what); };
  }
};

TEST_F(DelayCallMgrTest, RunsAfterItsDelayInGameTime) {
  DelayCallMgr::Instance()->Call("ad", 1, Note("ad"));
  // 0.9 s is short of the 1 s delay; the next step brings the total to 1.1 s.
  engine_.StepSeconds(0.9f);
  EXPECT_TRUE(ran_.empty());
  engine_.StepSeconds(0.2f);
  EXPECT_EQ(ran_, (std::vector<std::string>{"ad"}));

  engine::Time::set_timeScale(0);
  DelayCallMgr::Instance()->Call(0.5f, Note("paused"));
  engine_.StepSeconds(2);
  EXPECT_EQ(ran_.size(), 1u) << "a time scale of 0 holds the call";
}

TEST_F(DelayCallMgrTest, ReusingAKeyReplacesThePendingCall) {
  auto* mgr = DelayCallMgr::Instance();
  mgr->Call("ad", 1, Note("first"));
  mgr->Call("ad", 2, Note("second"));
  // Three seconds pass both delays, so a first call left running would show up in the list.
  engine_.StepSeconds(3);
  EXPECT_EQ(ran_, (std::vector<std::string>{"second"}));
  EXPECT_TRUE(mgr->Has("ad")) << "an entry stays after its call has run";
}

TEST_F(DelayCallMgrTest, AnEmptyCallbackStartsAndStoresNothing) {
  auto* mgr = DelayCallMgr::Instance();
  mgr->Call("ad", 1, Note("kept"));
  mgr->Call("ad", 0.5f, nullptr);
  // The kept call is due at 1 s. Had the empty call replaced it, nothing would have run by now.
  engine_.StepSeconds(1.5f);
  EXPECT_EQ(ran_, (std::vector<std::string>{"kept"})) << "the empty call did not replace the pending one";

  mgr->Call("other", 1, nullptr);
  EXPECT_FALSE(mgr->Has("other"));
}

TEST_F(DelayCallMgrTest, CancelAndClearStopPendingCalls) {
  auto* mgr = DelayCallMgr::Instance();
  mgr->Call("a", 1, Note("a"));
  mgr->Call("b", 1, Note("b"));
  mgr->Cancel("a");
  mgr->Cancel("missing");
  EXPECT_FALSE(mgr->Has("a"));
  engine_.StepSeconds(1.5f);
  EXPECT_EQ(ran_, (std::vector<std::string>{"b"}));

  ran_.clear();
  mgr->Call("c", 1, Note("c"));
  mgr->Call(1, Note("keyless"));
  mgr->Clear();
  // The call for b has already run, yet its entry stays until Clear removes it.
  EXPECT_FALSE(mgr->Has("b"));
  engine_.StepSeconds(1.5f);
  EXPECT_TRUE(ran_.empty());
}

// Suspends twice before it records. The caller's list must outlive the routine, which keeps just
// the pointer.
engine::Routine TwoFrames(std::vector<std::string>* ran) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  ran->push_back("routine");
}

TEST_F(DelayCallMgrTest, WaitCoroutineRunsOnceTheRoutineHasEnded) {
  auto* mgr = DelayCallMgr::Instance();
  auto routine = mgr->StartCoroutine(TwoFrames(&ran_));
  mgr->WaitCoroutine(routine, Note("after"));
  engine_.StepFrames(1);
  EXPECT_TRUE(ran_.empty());
  engine_.StepFrames(2);
  EXPECT_EQ(ran_, (std::vector<std::string>{"routine", "after"}));
}

TEST_F(DelayCallMgrTest, WaitCoroutineWithNoRunningRoutineWaitsOneFrame) {
  // A default-constructed Coroutine stands for no running routine.
  DelayCallMgr::Instance()->WaitCoroutine(engine::Coroutine(), Note("next frame"));
  EXPECT_TRUE(ran_.empty()) << "never in the calling frame";
  engine_.StepFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"next frame"}));
}

TEST_F(DelayCallMgrTest, TheManagerIsOnePersistentObject) {
  auto* mgr = DelayCallMgr::Instance();
  EXPECT_EQ(mgr->gameObject()->name(), "DelayCallMgr");
  mgr->Call("ad", 1, Note("across scenes"));
  engine_.LoadScene("Next");
  EXPECT_EQ(DelayCallMgr::Instance(), mgr);
  engine_.StepSeconds(1.5f);
  EXPECT_EQ(ran_, (std::vector<std::string>{"across scenes"}));
}

}  // namespace

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/routine/VendorThread.h"

namespace {

using engine::Engine;
using engine::MainThreadQueue;
using engine::VendorThread;
using std::chrono::milliseconds;
using ::testing::ElementsAre;

TEST(VendorThreadTest, AllAreIdleOnlyOnceEveryThreadHasRunItsTasks) {
  VendorThread quick, late;
  std::atomic<int> ran{0};
  EXPECT_TRUE(VendorThread::WaitAllIdle(milliseconds(0)));
  quick.Post(0, [&] { ++ran; });
  late.Post(100, [&] { ++ran; });
  EXPECT_FALSE(VendorThread::WaitAllIdle(milliseconds(0)));
  EXPECT_TRUE(VendorThread::WaitAllIdle(std::chrono::seconds(10)));
  EXPECT_EQ(ran, 2);
}

TEST(VendorThreadTest, AThreadThatIsGoneIsNotWaitedFor) {
  {
    VendorThread gone;
    gone.Post(60000, [] {});
  }
  EXPECT_TRUE(VendorThread::WaitAllIdle(milliseconds(0)));
}

// Each Post wakes the thread in its wait for the later task and may move the
// queue it waits on; the sanitizer build shows a read of the moved queue.
TEST(VendorThreadTest, TasksPostedWhileItWaitsForALaterOneRunFirst) {
  VendorThread thread;
  std::mutex mutex;
  std::vector<int> order;
  auto note = [&](int i) {
    std::lock_guard lock(mutex);
    order.push_back(i);
  };
  thread.Post(200, [&] { note(-1); });
  for (int i = 0; i < 64; ++i) thread.Post(0, [&, i] { note(i); });
  ASSERT_TRUE(thread.WaitIdle(std::chrono::seconds(10)));
  ASSERT_EQ(order.size(), 65u);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(order[i], i);
  EXPECT_EQ(order.back(), -1);
}

// On the engine's manual clock: what each task hands to the main thread, and
// whether it ran off the main thread.
class VendorThreadOnTheEngineClockTest : public ::testing::Test {
 protected:
  std::function<void()> Hand(std::string name) {
    return [this, name] {
      const std::string what = MainThreadQueue::IsMainThread() ? name + " on the main thread" : name;
      MainThreadQueue::Enqueue([this, what] { handed_.push_back(what); });
    };
  }

  Engine engine_;
  std::vector<std::string> handed_;  // main thread only
};

TEST_F(VendorThreadOnTheEngineClockTest, ADelayCountsInTheEnginesTime) {
  VendorThread thread;
  thread.Post(500, Hand("late"));
  engine_.StepFrames(29);  // 0.48 s, in far less wall time than that
  EXPECT_TRUE(handed_.empty());
  engine_.StepFrames(1);
  EXPECT_THAT(handed_, ElementsAre("late"));
}

TEST_F(VendorThreadOnTheEngineClockTest, TasksOfEveryThreadReachTheMainThreadByDueTimeThenPostOrder) {
  VendorThread a, b, c;
  a.Post(20, Hand("a 20"));
  b.Post(0, Hand("b 0"));
  c.Post(20, [&] {
    Hand("c 20")();
    // Due at once: it runs in the same release, after the tasks due before it.
    a.Post(0, Hand("a 0 from c"));
  });
  a.Post(0, Hand("a 0"));
  b.Post(20, Hand("b 20"));
  engine_.StepFrames(2);  // 33 ms
  EXPECT_THAT(handed_, ElementsAre("b 0", "a 0", "a 20", "c 20", "b 20", "a 0 from c"));
}

TEST_F(VendorThreadOnTheEngineClockTest, AWaitRunsWhatIsDueAndLeavesTheRestForLaterFrames) {
  VendorThread thread;
  thread.Post(0, Hand("now"));
  thread.Post(1000, Hand("in a second"));
  ASSERT_TRUE(thread.WaitIdle(std::chrono::seconds(10)));
  EXPECT_FALSE(VendorThread::AllIdle());
  engine_.StepFrames(1);
  EXPECT_THAT(handed_, ElementsAre("now"));
  engine_.StepSeconds(1.0f);
  EXPECT_THAT(handed_, ElementsAre("now", "in a second"));
  EXPECT_TRUE(VendorThread::AllIdle());
}

}  // namespace

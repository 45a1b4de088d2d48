/*
 * Queues actions from the main thread and from workers, then steps the engine and checks when,
 * where and in what order they run. Enqueue only stores an action; a stepped frame drains the
 * queue on the main thread before components update. The queue is reached through static calls but
 * its content ends with the engine, so an engine must exist while a test uses it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/MainThreadQueue.h"

using namespace engine;

namespace {

class MainThreadQueueTest : public ::testing::Test {
 protected:
  // Declared before the engine so that it outlives it: the recorder component and queued actions
  // hold references to it.
  std::vector<std::string> ran_;
  Engine engine_;
};

TEST_F(MainThreadQueueTest, IsEmptyOnceTheFrameHasRunWhatWaited) {
  EXPECT_TRUE(MainThreadQueue::Empty());
  // Joining first guarantees that the action is queued before the next check.
  std::thread([] { MainThreadQueue::Enqueue([] {}); }).join();
  EXPECT_FALSE(MainThreadQueue::Empty());
  engine_.StepFrames(1);
  EXPECT_TRUE(MainThreadQueue::Empty());
}

TEST_F(MainThreadQueueTest, ActionsFromAnotherThreadRunOnTheMainThreadInOrder) {
  constexpr int kCount = 200;
  std::vector<int> order;
  std::atomic<int> off_main{0};
  // Starts as true so that the later check passes only if the worker really wrote its answer.
  bool worker_is_main = true;
  std::thread worker([&] {
    worker_is_main = MainThreadQueue::IsMainThread();
    for (int i = 0; i < kCount; ++i) {
      MainThreadQueue::Enqueue([&, i] {
        if (!MainThreadQueue::IsMainThread()) ++off_main;
        order.push_back(i);
      });
    }
  });
  worker.join();
  EXPECT_FALSE(worker_is_main);
  EXPECT_TRUE(MainThreadQueue::IsMainThread());
  EXPECT_TRUE(order.empty());  // nothing runs outside the frame
  engine_.StepFrames(1);
  ASSERT_EQ(order.size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(order[i], i);
  EXPECT_EQ(off_main, 0);
}

TEST_F(MainThreadQueueTest, ConcurrentProducersEachKeepTheirOrderWhileFramesRun) {
  constexpr int kPerThread = 2000;
  // The workers never touch these lists; the actions fill them on the main thread, so no lock is
  // needed.
  std::vector<int> seen[2];
  std::atomic<int> finished{0};
  std::vector<std::thread> producers;
  for (int t = 0; t < 2; ++t) {
    producers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) MainThreadQueue::Enqueue([&seen, t, i] { seen[t].push_back(i); });
      ++finished;
    });
  }
  while (finished < 2) engine_.StepFrames(1);
  for (auto& p : producers) p.join();
  // A producer may enqueue after the last drain and finish before the loop tests the counter, so
  // one more frame picks up what is left.
  engine_.StepFrames(1);
  for (auto& s : seen) {
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kPerThread));
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(s[i], i);
  }
}

class UpdateRecorder : public Component {
 public:
  explicit UpdateRecorder(std::vector<std::string>& ran) : ran_(ran) {}
  void Update() override { ran_.push_back("Update"); }

 private:
  std::vector<std::string>& ran_;
};

TEST_F(MainThreadQueueTest, DrainsBeforeUpdateAndDefersWhatIsEnqueuedWhileDraining) {
  GameObject::Create("Recorder")->AddComponent<UpdateRecorder>(ran_);
  engine_.StepFrames(1);
  // Drops the "Update" of the warm-up frame, so the expected lists start at the first queued
  // action.
  ran_.clear();
  MainThreadQueue::Enqueue([this] {
    ran_.push_back("first");
    MainThreadQueue::Enqueue([this] { ran_.push_back("queued while draining"); });
  });
  MainThreadQueue::Enqueue([this] { ran_.push_back("second"); });
  engine_.StepFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"first", "second", "Update"}));
  engine_.StepFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"first", "second", "Update", "queued while draining", "Update"}));
}

TEST_F(MainThreadQueueTest, ThrowingActionIsLoggedAndTheRestStillRun) {
  LogCapture log;
  MainThreadQueue::Enqueue([] { throw std::runtime_error("broken action"); });
  // An int has no what() text, which takes the second logging path.
  MainThreadQueue::Enqueue([] { throw 7; });
  MainThreadQueue::Enqueue([this] { ran_.push_back("after"); });
  engine_.StepFrames(1);
  EXPECT_EQ(ran_, std::vector<std::string>{"after"});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "exception in main-thread queue: broken action"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "main-thread queue threw a non-standard exception"));
}

TEST(MainThreadQueueEngineEnd, ActionsLeftWhenAnEngineEndsAreDropped) {
  bool ran = false;
  {
    // Ends without stepping a frame, so its action is still waiting when the engine is destroyed.
    Engine first;
    MainThreadQueue::Enqueue([&ran] { ran = true; });
  }
  Engine second;
  second.StepFrames(1);
  EXPECT_FALSE(ran);
  // The next engine's queue drains as usual.
  MainThreadQueue::Enqueue([&ran] { ran = true; });
  second.StepFrames(1);
  EXPECT_TRUE(ran);
}

}  // namespace

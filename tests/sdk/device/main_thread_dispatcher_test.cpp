#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/MainThreadQueue.h"
#include "sdk/MainThreadDispatcher.h"

namespace QOR {
namespace {

class MainThreadDispatcherTest : public ::testing::Test {
 protected:
  engine::Engine engine_;
  std::vector<std::string> ran_;
};

TEST_F(MainThreadDispatcherTest, ActionsFromAWorkerRunNextFrameInOrderOnTheMainThreadWithoutAComponent) {
  ASSERT_EQ(MainThreadDispatcher::Instance(), nullptr);
  bool all_on_main = true;
  std::thread worker([&] {
    for (const char* name : {"a", "b", "c"}) {
      MainThreadDispatcher::Enqueue([&, name] {
        ran_.push_back(name);
        all_on_main = all_on_main && engine::MainThreadQueue::IsMainThread();
      });
    }
  });
  worker.join();
  EXPECT_TRUE(ran_.empty());
  engine_.StepFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(all_on_main);
}

TEST_F(MainThreadDispatcherTest, AThrowingActionIsLoggedAndTheRestRunInTheSamePass) {
  engine::LogCapture log;
  MainThreadDispatcher::Enqueue([&] { ran_.push_back("first"); });
  MainThreadDispatcher::Enqueue([] { throw std::runtime_error("ad callback failed"); });
  MainThreadDispatcher::Enqueue(nullptr);
  MainThreadDispatcher::Enqueue([&] { ran_.push_back("last"); });
  engine_.StepFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"first", "last"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ad callback failed"));
  engine_.StepFrames(1);
  EXPECT_EQ(ran_.size(), 2u);
}

TEST_F(MainThreadDispatcherTest, AnActionQueuedByARunningActionRunsTheFrameAfter) {
  MainThreadDispatcher::Enqueue([&] {
    ran_.push_back("outer");
    MainThreadDispatcher::Enqueue([&] { ran_.push_back("inner"); });
  });
  engine_.StepFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"outer"}));
  engine_.StepFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadDispatcherTest, AWorkerEnqueuesWhileAMainThreadActionWaitsForIt) {
  std::future<void> worker_done;
  MainThreadDispatcher::Enqueue([&] {
    std::promise<void> enqueued;
    worker_done = enqueued.get_future();
    std::thread([&ran = ran_, enqueued = std::move(enqueued)]() mutable {
      MainThreadDispatcher::Enqueue([&ran] { ran.push_back("from worker"); });
      enqueued.set_value();
    }).detach();
    // Held a lock over the pass, this wait would never end.
    ran_.push_back(worker_done.wait_for(std::chrono::seconds(5)) == std::future_status::ready ? "waited" : "stuck");
  });
  engine_.StepFrames(2);
  EXPECT_EQ(ran_, (std::vector<std::string>{"waited", "from worker"}));
}

TEST_F(MainThreadDispatcherTest, InstanceIsTheComponentWokenLastWhileItLives) {
  auto* first = engine::GameObject::Create("Ads")->AddComponent<MainThreadDispatcher>();
  EXPECT_EQ(MainThreadDispatcher::Instance(), first);
  auto* second = engine::GameObject::Create("More")->AddComponent<MainThreadDispatcher>();
  EXPECT_EQ(MainThreadDispatcher::Instance(), second);
  engine::Destroy(second->gameObject());
  engine_.StepFrames(1);
  EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
}

}  // namespace
}  // namespace QOR

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "engine/routine/VendorThread.h"

namespace {

using engine::VendorThread;
using std::chrono::milliseconds;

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

}  // namespace

/*
 * Checks that WaitAllIdle answers for all living VendorThreads together and does not count one
 * destroyed with a task still pending.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "engine/vendor/VendorThread.h"

namespace {

using engine::VendorThread;
using std::chrono::milliseconds;

TEST(VendorThreadTest, AllAreIdleOnlyOnceEveryThreadHasRunItsTasks) {
  VendorThread quick, late;
  std::atomic<int> ran{0};
  EXPECT_TRUE(VendorThread::WaitAllIdle(milliseconds(0)));
  quick.Post(0, [&] { ++ran; });
  late.Post(100, [&] { ++ran; });
  // A zero timeout only samples the state, and the second task is not due for 100 ms.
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

}  // namespace

#include "sdk/Events.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace QOR {
namespace {

class EventsTest : public ::testing::Test {
 protected:
  std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
};

void Heard(int& n) { ++n; }

TEST_F(EventsTest, AddOnceKeepsOneHandlerPerKeyAndRemoveOnceOnlyWhatIsThere) {
  int shown = 0;
  const char keyA = 0;
  const char keyB = 0;
  EXPECT_TRUE(Events::onAdShowEvent().Add(&keyA, [&](bool) { Heard(shown); }));
  EXPECT_FALSE(Events::onAdShowEvent().Add(&keyA, [&](bool) { Heard(shown); }));
  EXPECT_TRUE(Events::onAdShowEvent().Add(&keyB, [&](bool) { Heard(shown); }));
  Events::OnAdShow(true);
  EXPECT_EQ(shown, 2);

  EXPECT_TRUE(Events::onAdShowEvent().Remove(&keyA));
  EXPECT_FALSE(Events::onAdShowEvent().Remove(&keyA));
  Events::OnAdShow(false);
  EXPECT_EQ(shown, 3);
}

TEST_F(EventsTest, PlainHandlersAreAddedEachTimeAndRemovedById) {
  std::vector<std::string> heard;
  auto first = Events::_onFirebaseMessageReceived().Add(
      [&](const std::string& title, const std::string& body) { heard.push_back(title + "/" + body); });
  Events::_onFirebaseMessageReceived().Add(
      [&](const std::string& title, const std::string&) { heard.push_back(title); });
  Events::OnFirebaseMessageReceived("Hi", "there");
  EXPECT_TRUE(Events::_onFirebaseMessageReceived().Remove(first));
  EXPECT_FALSE(Events::_onFirebaseMessageReceived().Remove(first));
  Events::OnFirebaseMessageReceived("Bye", "now");
  EXPECT_EQ(heard, (std::vector<std::string>{"Hi/there", "Hi", "Bye"}));
}

TEST_F(EventsTest, RaisingAnEmptyEventDoesNothing) {
  EXPECT_EQ(Events::_onRevenuePaid().Count(), 0u);
  Events::OnRevenuePaid(0.25);
  Events::OnFirebaseReceivedKV("k", "v");
  Events::_onLoginCompleted().Raise();
}

TEST_F(EventsTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  engine::LogCapture log;
  double paid = 0;
  Events::_onRevenuePaid().Add([](double) { throw std::runtime_error("bad handler"); });
  Events::_onRevenuePaid().Add([&](double revenue) { paid += revenue; });
  Events::OnRevenuePaid(0.5);
  EXPECT_EQ(paid, 0.5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad handler"));
}

TEST_F(EventsTest, AHandlerAddedWhileRaisingHearsTheNextRaise) {
  int late = 0;
  Events::_onFirebaseTokenReceived().Add(
      [&](const std::string&) { Events::_onFirebaseTokenReceived().Add([&](const std::string&) { ++late; }); });
  Events::OnFirebaseTokenReceived("t1");
  EXPECT_EQ(late, 0);
  Events::OnFirebaseTokenReceived("t2");
  EXPECT_EQ(late, 1);
}

TEST_F(EventsTest, AddsFromManyThreadsAreAllKept) {
  constexpr int kThreads = 8;
  constexpr int kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < kEach; ++i) Events::_onAdShowEvent().Add([](bool) {});
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(Events::_onAdShowEvent().Count(), static_cast<std::size_t>(kThreads * kEach));
}

TEST_F(EventsTest, EveryFieldIsClearedWithANewEngine) {
  Events::_onConversionDataFinish().Add([](const AFConversionInfo&) {});
  Events::onInitCompleted().Add(engine_.get(), [] {});
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>();
  EXPECT_EQ(Events::_onConversionDataFinish().Count(), 0u);
  EXPECT_EQ(Events::_onLoginCompleted().Count(), 0u);
}

}  // namespace
}  // namespace QOR

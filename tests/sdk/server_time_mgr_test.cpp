/*
 * Checks a server clock that is set from a text and carried on by engine time, and a logger that
 * stays silent unless its switches are on. The clock tests step frames of a tenth of a second, so
 * the time that has passed is known without waiting. Each test starts its own engine, and the
 * unsynchronised test needs a clock that no earlier test has left set.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/QORConfig.h"
#include "sdk/QORLog.h"
#include "sdk/ServerTimeMgr.h"

namespace {

using QOR::ServerTimeMgr;

engine::EngineOptions TenthSecondFrames() {
  engine::EngineOptions options;
  options.manual_delta = 0.1f;
  return options;
}

TEST(ServerTimeMgrTest, CountsOnFromTheServerTime) {
  engine::Engine engine(TenthSecondFrames());
  // Half a second passes before the clock is set. Counting from engine start instead of from
  // SetServerTime would show as 0.5 s too much.
  engine.StepFrames(5);
  ServerTimeMgr::SetServerTime("2024-03-05 10:20:30");
  // The text read as UTC: 19787 days of 86400 s, plus 37230 s for 10:20:30.
  const double base = 1709634030;
  EXPECT_DOUBLE_EQ(ServerTimeMgr::GetRealTimeStamp(), base);
  EXPECT_EQ(QOR::FormatDateTime(ServerTimeMgr::GetRealDateTime()), "2024-03-05 10:20:30");
  EXPECT_EQ(ServerTimeMgr::serverDay(), 5);
  EXPECT_EQ(ServerTimeMgr::serverMinute(), 20);

  // 29 frames make 2.9 s. Summing float deltas needs the tolerance below, and the date text cuts
  // the fraction, giving :32 and not :33.
  engine.StepFrames(29);
  EXPECT_NEAR(ServerTimeMgr::GetRealTimeStamp(), base + 2.9, 1e-4);
  EXPECT_EQ(QOR::FormatDateTime(ServerTimeMgr::GetRealDateTime()), "2024-03-05 10:20:32");
}

TEST(ServerTimeMgrTest, UnsynchronisedClockCountsFrom1970) {
  engine::Engine engine(TenthSecondFrames());
  engine.StepFrames(35);
  // Before a server time is set the two readings differ: the time stamp stays 0, while the date
  // counts engine time, here 3.5 s cut to 3.
  EXPECT_EQ(ServerTimeMgr::GetRealTimeStamp(), 0);
  EXPECT_EQ(QOR::FormatDateTime(ServerTimeMgr::GetRealDateTime()), "1970-01-01 00:00:03");
}

TEST(ServerTimeMgrTest, BadTextLeavesTheClockAsItWas) {
  engine::Engine engine(TenthSecondFrames());
  ServerTimeMgr::SetServerTime("2024-03-05 10:20:30");
  engine::LogCapture log;
  // A T for the space, a day February lacks and hour 24 are refused like plain garbage. Each of
  // the five texts logs one line.
  for (const char* bad : {"", "2024-03-05T10:20:30", "2024-02-30 10:20:30", "2024-03-05 24:00:00", "garbage"}) {
    ServerTimeMgr::SetServerTime(bad);
    EXPECT_DOUBLE_EQ(ServerTimeMgr::serverSeconds(), 1709634030) << bad;
  }
  EXPECT_EQ(log.Count("is not yyyy-MM-dd HH:mm:ss"), 5u);
}

TEST(ServerTimeMgrTest, SecondsToDateTime) {
  engine::Engine engine;
  // 86461.5 is one day of 86400 s plus 61.5 s, and the half second is cut, not rounded.
  EXPECT_EQ(QOR::FormatDateTime(ServerTimeMgr::SecondsToDateTime("86461.5")), "1970-01-02 00:01:01");
  engine::LogCapture log;
  EXPECT_EQ(ServerTimeMgr::SecondsToDateTime("soon"), QOR::kEpoch);
  EXPECT_EQ(log.Count("is not a number of seconds"), 1u);
}

TEST(QORLogTest, SilentUnlessPrintLogIsOn) {
  engine::Engine engine;
  auto config = std::make_shared<QOR::QORConfig>();
  QOR::QORConfig::set_Instance(config);
  engine::LogCapture log;
  QOR::QORLog::Info("a");
  QOR::QORLog::LogWarning("b");
  QOR::QORLog::Error("c");
  QOR::QORLog::LogSerialize("d", std::vector<int>{1});
  EXPECT_TRUE(log.Entries().empty());

  config->printLog = true;
  QOR::QORLog::Info("a");
  QOR::QORLog::LogWarning("b");
  QOR::QORLog::Error("c");
  QOR::QORLog::LogSerialize("d", std::vector<int>{1});
  ASSERT_EQ(log.Entries().size(), 4u);
  EXPECT_EQ(log.Entries()[0].text, "[QOR][I] a");
  EXPECT_EQ(log.Entries()[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Entries()[1].text, "[QOR][W] b");
  EXPECT_EQ(log.Entries()[2].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Entries()[2].text, "[QOR][E] c");
  // LogSerialize puts the serialised value straight after its text and adds no level prefix.
  EXPECT_EQ(log.Entries()[3].text, "d[1]");

  // This switch works besides printLog: with it off even an error adds nothing, though printLog is
  // still true.
  QOR::QORLog::enabled() = false;
  QOR::QORLog::Error("c");
  EXPECT_EQ(log.Entries().size(), 4u);
}

}  // namespace

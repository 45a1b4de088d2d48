#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "TrackingTestSupport.h"
#include "engine/storage/SafeFile.h"
#include "sdk/util/EncryUtil.h"

namespace {

using namespace tracking_test;
using QOR::StatOutcome;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

class BigDataDeliveryTest : public TrackingTest {
 protected:
  void Track(const std::string& name, bool immediate = false) {
    Manager()->EnqueueEvent(name, "", 0, 1, "", "", immediate);
  }
  std::vector<std::string> PendingNames() {
    std::vector<std::string> out;
    for (const auto& p : Manager()->pending()) out.push_back(ReadEventLine(p.logs).eventName);
    return out;
  }
  std::string CachePath() { return folder() + "/qor_bigdata.cache"; }
  std::string JournalPath() { return CachePath() + ".journal"; }
  static std::string Sealed(const QOR::Json& j) {
    return QOR::EncryUtil::EncryData(j.dump(), "", QOR::EncryUtil::EntryType::AES);
  }
  void WriteCache(const QOR::Json& lines) {
    ASSERT_TRUE(engine::SafeFile::WriteAll(CachePath(), Sealed(lines) + "\n"));
  }
  static QOR::Json Line(const std::string& logs, const std::string& createDate, int times) {
    return QOR::Json{{"logs", logs}, {"createDate", createDate}, {"times", times}};
  }

  // A new process on a folder without tracking files.
  void StartAfresh() {
    Restart();
    for (const auto& e : fs::directory_iterator(folder())) {
      if (e.path().filename().string().starts_with("qor_bigdata")) fs::remove(e.path());
    }
  }

  // The process is killed now: the next one starts on the files as they are,
  // without what an orderly exit would still write.
  void KillAndRestart() {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder())) {
      if (!e.path().filename().string().starts_with("qor_bigdata")) continue;
      ASSERT_TRUE(engine::SafeFile::ReadAll(e.path().string(), files[e.path().string()]));
    }
    Restart();
    for (const auto& e : fs::directory_iterator(folder())) {
      if (e.path().filename().string().starts_with("qor_bigdata")) fs::remove(e.path());
    }
    for (const auto& [path, text] : files) std::ofstream(path, std::ios::binary) << text;
  }
};

// Only the service's own answer counts against a line; every answer lets
// lines more than a day old go.
TEST_F(BigDataDeliveryTest, EachAnswerDecidesWhatItsBatchDoesToItsLines) {
  struct Case {
    StatOutcome outcome;
    std::vector<std::string> left;
    std::vector<int> times;
  };
  const Case cases[] = {
      {StatOutcome::Accepted, {}, {}},
      {StatOutcome::Refused, {"a"}, {1}},
      {StatOutcome::Unanswered, {"a", "b"}, {0, 5}},
  };
  const std::string recent = QOR::FormatDateTime(now - std::chrono::hours(1));
  const std::string old = QOR::FormatDateTime(now - std::chrono::hours(25));
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    StartAfresh();
    WriteCache(QOR::Json::array({Line("a", recent, 0), Line("b", recent, 5), Line("c", old, 0)}));
    Manager();  // the first batch goes at once
    ASSERT_EQ(stat.sent.size(), 1u);
    stat.Answer(0, c.outcome);
    EXPECT_EQ(PendingLogs(), c.left);
    EXPECT_EQ(PendingTimes(), c.times);
    KillAndRestart();
    EXPECT_EQ(PendingLogs(), c.left);  // saved with the answer
  }
}

TEST_F(BigDataDeliveryTest, LinesThatGetNoAnswerOutlastAnyNumberOfAttempts) {
  for (const char* name : {"a", "b", "c"}) Track(name);
  for (int cycle = 0; cycle < 40; ++cycle) {
    engine().StepSeconds(30.0f);
    ASSERT_EQ(stat.sent.size(), static_cast<std::size_t>(cycle + 1));
    stat.Answer(cycle, StatOutcome::Unanswered);
  }
  EXPECT_THAT(PendingNames(), ElementsAre("a", "b", "c"));
  EXPECT_THAT(PendingTimes(), ElementsAre(0, 0, 0));
  engine().StepSeconds(30.0f);
  stat.Answer(40, StatOutcome::Accepted);
  EXPECT_TRUE(Manager()->pending().empty());
}

TEST_F(BigDataDeliveryTest, OneBatchIsOutAtATime) {
  for (int i = 0; i < 150; ++i) Track("e" + std::to_string(i));
  engine().StepSeconds(30.5f);
  ASSERT_EQ(stat.sent.size(), 1u);
  const auto first = stat.Lines(0);
  engine().StepSeconds(150.0f);
  EXPECT_EQ(stat.sent.size(), 1u);  // its lines are not sent again while it is out
  stat.Answer(0, StatOutcome::Unanswered);
  engine().StepSeconds(30.0f);
  ASSERT_EQ(stat.sent.size(), 2u);
  EXPECT_EQ(stat.Lines(1), first);  // the oldest lines still come first
  stat.Answer(1, StatOutcome::Accepted);
  engine().StepSeconds(30.0f);
  ASSERT_EQ(stat.sent.size(), 3u);
  EXPECT_EQ(stat.Lines(2).size(), 50u);
}

TEST_F(BigDataDeliveryTest, ABatchWhoseRequestNeverEndsIsGivenUpOnLate) {
  engine::LogCapture log;
  Track("a");
  engine().StepSeconds(30.5f);
  ASSERT_EQ(stat.sent.size(), 1u);
  engine().StepSeconds(270.0f);
  EXPECT_EQ(stat.sent.size(), 1u);
  engine().StepSeconds(30.0f);
  ASSERT_EQ(stat.sent.size(), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "got no end to its request"));
  stat.Answer(0, StatOutcome::Accepted);  // the first one's late answer still counts
  EXPECT_TRUE(Manager()->pending().empty());
  stat.Answer(1, StatOutcome::Refused);
  EXPECT_TRUE(Manager()->pending().empty());
}

TEST_F(BigDataDeliveryTest, AnEventSentAtOnceIsKeptUntilItsAnswerAndCountedOnlyWhenRefused) {
  struct Case {
    StatOutcome outcome;
    std::vector<int> times;
  };
  for (const Case& c :
       {Case{StatOutcome::Accepted, {}}, Case{StatOutcome::Refused, {1}}, Case{StatOutcome::Unanswered, {0}}}) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    StartAfresh();
    Track("now", /*immediate=*/true);
    ASSERT_EQ(stat.sent.size(), 1u);
    EXPECT_TRUE(Manager()->pending().empty());
    engine().StepFrames(1);
    stat.Answer(0, c.outcome);
    EXPECT_EQ(PendingTimes(), c.times);
    engine().StepFrames(1);
    KillAndRestart();
    EXPECT_EQ(PendingTimes(), c.times);  // an accepted line does not come back
  }
}

// Queued, sent at once and not answered, or held for the network: each is on
// disk once the frame that recorded it ends.
TEST_F(BigDataDeliveryTest, EveryRecordedEventOutlivesAKillOnceItsFrameEnded) {
  Track("queued");
  Track("at_once", /*immediate=*/true);
  SetOnline(false);
  Track("held");
  engine().StepFrames(1);
  EXPECT_TRUE(fs::exists(JournalPath()));
  KillAndRestart();
  EXPECT_THAT(PendingNames(), ElementsAre("queued", "at_once", "held"));
  EXPECT_FALSE(fs::exists(JournalPath()));  // folded into the cache
  KillAndRestart();
  EXPECT_THAT(PendingNames(), ElementsAre("queued", "at_once", "held"));
}

TEST_F(BigDataDeliveryTest, AnOrderlyExitKeepsEveryEventAtOnce) {
  Track("first");
  Track("second", /*immediate=*/true);
  Restart();  // no frame has ended and no save has run
  EXPECT_THAT(PendingNames(), ElementsAre("first", "second"));
}

TEST_F(BigDataDeliveryTest, APauseOrAQuitPutsTheEventsOnDiskBeforeTheFrameEnds) {
  for (bool pause : {true, false}) {
    SCOPED_TRACE(pause ? "pause" : "quit");
    StartAfresh();
    Track("last");
    if (pause) {
      engine().SetApplicationPaused(true);
    } else {
      engine().Quit();
    }
    KillAndRestart();
    EXPECT_THAT(PendingNames(), ElementsAre("last"));
  }
}

// A journal write that fails (here: a folder where the file should be) is
// tried again; nothing noted meanwhile is lost.
TEST_F(BigDataDeliveryTest, AFailedJournalWriteIsTriedAgain) {
  fs::create_directory(JournalPath());
  engine::LogCapture log;
  Track("a");
  engine().StepFrames(3);
  EXPECT_EQ(log.Count("journal not written"), 1u);
  fs::remove(JournalPath());
  Track("b");
  engine().StepFrames(1);
  KillAndRestart();
  EXPECT_THAT(PendingNames(), ElementsAre("a", "b"));
}

TEST_F(BigDataDeliveryTest, ACacheSaveTakesInTheJournal) {
  Track("a");
  engine().StepFrames(1);
  ASSERT_TRUE(fs::exists(JournalPath()));
  engine().StepSeconds(10.0f);
  EXPECT_FALSE(fs::exists(JournalPath()));
  KillAndRestart();
  EXPECT_THAT(PendingNames(), ElementsAre("a"));
}

// What a killed run left: a cache, a journal of later changes ending in an
// entry cut short, and an unfinished cache write.
TEST_F(BigDataDeliveryTest, WhatAKilledRunLeftIsTakenInAtTheNextStart) {
  const std::string created = QOR::FormatDateTime(now);
  WriteCache(QOR::Json::array({Line("a", created, 2), Line("b", created, 0)}));
  const std::string c = Sealed(Line("c", created, 0));
  std::ofstream(JournalPath(), std::ios::binary) << c << "\n"
                                                 << Sealed(Line("a", created, 0)) << "\n"
                                                 << Sealed(QOR::Json{{"removed", {"b"}}}) << "\n"
                                                 << c.substr(0, c.size() / 2);
  const std::string temporary = CachePath() + ".tmp-4242-7";
  std::ofstream(temporary) << "half a cache";
  engine::LogCapture log;

  EXPECT_THAT(PendingLogs(), ElementsAre("a", "c"));
  EXPECT_THAT(PendingTimes(), ElementsAre(2, 0));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "journal entries cut short"));
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_FALSE(fs::exists(JournalPath()));
  KillAndRestart();
  EXPECT_THAT(PendingLogs(), ElementsAre("a", "c"));
}

}  // namespace

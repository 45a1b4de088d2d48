/*
 * Checks the life of event and profile lines from the tracking call to the answer of the service.
 * Events wait in a pending list, go out in batches of up to 100 every 30 seconds, and leave the
 * list once accepted or when a failure finds them past a count or age limit. A ten-second timer
 * saves them to an encrypted cache that the next start reads back. Events tracked offline wait in
 * a queue of their own, and immediate ones enter the list only if they fail. Stepping the engine
 * moves the timers but not the frozen wall clock, which tests move by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "TrackingTestSupport.h"
#include "engine/storage/SafeFile.h"
#include "sdk/util/EncryUtil.h"
#include "sdk/util/Utils.h"

namespace {

using namespace tracking_test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class BigDataBatchTest : public TrackingTest {
 protected:
  // Names are numbered from 0, so "e100" is the 101st event. The final false asks for queueing
  // rather than sending at once.
  void TrackQueued(int n, const std::string& prefix = "e") {
    for (int i = 0; i < n; ++i) Manager()->EnqueueEvent(prefix + std::to_string(i), "", 0, 1, "", "", false);
  }
  // Writes a cache file as an earlier run would have left it.
  void WriteCache(const QOR::Json& lines) {
    // The file is one encrypted JSON array and a newline. It has to be written before the test
    // first calls Manager(), since that call loads it.
    std::string text = QOR::EncryUtil::EncryData(lines.dump(), "", QOR::EncryUtil::EntryType::AES) + "\n";
    ASSERT_TRUE(engine::SafeFile::WriteAll(folder() + "/qor_bigdata.cache", text));
  }
  static QOR::Json Line(const std::string& logs, const std::string& createDate, int times) {
    return QOR::Json{{"logs", logs}, {"createDate", createDate}, {"times", times}};
  }
};

TEST_F(BigDataBatchTest, PendingLinesGoInBatchesOfAHundredEveryThirtySeconds) {
  TrackQueued(250);
  // A copy is needed because the pending list shrinks with each accepted batch.
  const std::vector<std::string> all = PendingLogs();
  ASSERT_EQ(all.size(), 250u);

  engine().StepSeconds(29.5f);
  EXPECT_TRUE(stat.sent.empty());
  const std::size_t expected[] = {100, 100, 50};
  std::size_t from = 0;
  for (std::size_t batch = 0; batch < 3; ++batch) {
    // The first step reaches 30.5 s, and each later one adds a full period. Staying half a second
    // past the timer keeps float rounding from deciding whether a batch has gone.
    engine().StepSeconds(batch == 0 ? 1.0f : 30.0f);
    ASSERT_EQ(stat.sent.size(), batch + 1);
    const auto& data = stat.sent[batch].data;
    EXPECT_EQ(data.tableName, "qor_event");
    EXPECT_EQ(data.versioncode, 13);
    EXPECT_THAT(stat.Lines(batch), ElementsAreArray(all.begin() + from, all.begin() + from + expected[batch]));
    stat.Answer(batch, true);
    from += expected[batch];
    // Accepted lines leave from the front, so 150, 50 and then 0 remain.
    EXPECT_THAT(PendingLogs(), ElementsAreArray(all.begin() + from, all.end()));
  }
  engine().StepSeconds(30.0f);
  EXPECT_EQ(stat.sent.size(), 3u);  // nothing left to send
}

TEST_F(BigDataBatchTest, TheTenSecondClockRewritesTheCache) {
  const std::string path = Manager()->CachePath();
  EXPECT_EQ(path, folder() + "/qor_bigdata.cache");
  TrackQueued(2);
  engine().StepSeconds(9.5f);
  EXPECT_FALSE(std::filesystem::exists(path));
  engine().StepSeconds(1.0f);
  ASSERT_TRUE(std::filesystem::exists(path));
  // This event comes after the first write, so finding three lines after the restart shows that
  // the file is rewritten and not just created once.
  TrackQueued(1, "late");
  engine().StepSeconds(10.0f);
  Restart();
  EXPECT_EQ(Manager()->pending().size(), 3u);
}

TEST_F(BigDataBatchTest, AFailedBatchCountsItsFailuresAndDropsLinesPastTheirLimits) {
  const std::string recent = QOR::FormatDateTime(now - std::chrono::hours(1));
  const std::string old = QOR::FormatDateTime(now - std::chrono::hours(25));
  // The failed answer adds one to each count: a goes to 1 and b to 5, and both stay, while c
  // reaches 6 and is dropped. Line d is 25 hours old and the date of e cannot be parsed, so they
  // are dropped too.
  WriteCache(QOR::Json::array({Line("a", recent, 0), Line("b", recent, 4), Line("c", recent, 5), Line("d", old, 0),
                               Line("e", "yesterday", 0), Line("f", "2024-03-04 10:20:30", 0)}));
  Manager();  // the first batch goes at once
  ASSERT_EQ(stat.sent.size(), 1u);
  stat.Answer(0, false);
  EXPECT_THAT(PendingLogs(), ElementsAre("a", "b", "f"));  // f: exactly one day old is still in time
  EXPECT_THAT(PendingTimes(), ElementsAre(1, 5, 1));
  // No engine time has been stepped, so the ten-second save has not run yet.
  Restart();
  EXPECT_THAT(PendingTimes(), ElementsAre(1, 5, 1));  // the answer was saved
}

TEST_F(BigDataBatchTest, LinesAreRetriedUntilTheirFailureLimit) {
  Manager()->EnqueueEvent("queued", "", 0, 1, "", "", false);
  Manager()->EnqueueEvent("sent_at_once", "", 0, 1, "", "", true);
  ASSERT_EQ(stat.sent.size(), 1u);
  stat.Answer(0, false);
  EXPECT_THAT(PendingTimes(), ElementsAre(0, 1));

  std::vector<std::size_t> left;
  // After batch n the queued line has n failures and the immediate one n + 1, and a line is
  // dropped when it reaches 6. The wall clock stands still, so the age limit plays no part.
  for (int failure = 1; failure <= 6; ++failure) {
    engine().StepSeconds(30.0f);
    // Each batch has to be answered before the next step, because no new batch starts while one is
    // out.
    stat.Answer(stat.sent.size() - 1, false);
    left.push_back(Manager()->pending().size());
  }
  // The immediate line started with one failure and goes at its 5th batch, the queued one at its 6th.
  EXPECT_THAT(left, ElementsAre(2, 2, 2, 2, 1, 0));
}

TEST_F(BigDataBatchTest, AnAnswerTouchesOnlyTheLinesOfItsOwnBatch) {
  TrackQueued(150);
  engine().StepSeconds(30.5f);  // lines 0-99 go out and are not answered yet
  engine().StepSeconds(30.0f);  // no second batch while one is out
  ASSERT_EQ(stat.sent.size(), 1u);
  TrackQueued(2, "late");
  stat.Answer(0, false);
  const std::vector<int> times = PendingTimes();
  ASSERT_EQ(times.size(), 152u);
  // Only the 100 lines that were sent count a failure. The 50 that did not fit and the 2 added
  // while the batch was out stay at 0.
  EXPECT_EQ(std::count(times.begin(), times.end(), 1), 100);
  engine().StepSeconds(30.0f);
  ASSERT_EQ(stat.sent.size(), 2u);
  // The retry takes the same first 100 lines again, as failed lines keep their place. Accepting
  // them leaves 152 - 100 = 52, starting at e100.
  EXPECT_EQ(stat.Lines(1).size(), 100u);
  stat.Answer(1, true);
  ASSERT_EQ(Manager()->pending().size(), 52u);
  EXPECT_EQ(ReadEventLine(Manager()->pending().front().logs).eventName, "e100");
  EXPECT_THAT(PendingTimes(), ::testing::Each(0));
}

TEST_F(BigDataBatchTest, AnImmediateEventGoesAloneAndIsKeptWhenItFails) {
  Manager()->EnqueueEvent("withdraw_click", "", 0, 1, "", "", true);
  Manager()->EnqueueEvent("qor_login", "", 4, 1, "", "", false);  // immediate by its name
  // The second event goes out although the first is not answered yet: unlike batches, immediate
  // events do not wait for each other.
  ASSERT_EQ(stat.sent.size(), 2u);
  EXPECT_EQ(ReadEventLine(stat.sent[0].data.logContent).eventName, "withdraw_click");
  EXPECT_EQ(ReadEventLine(stat.sent[1].data.logContent).eventName, "qor_login");
  // A line on its way is not in the pending list. The refused one enters it only with its answer,
  // already counting one failure.
  EXPECT_TRUE(Manager()->pending().empty());
  stat.Answer(0, true);
  stat.Answer(1, false);
  EXPECT_THAT(PendingTimes(), ElementsAre(1));
  EXPECT_TRUE(std::filesystem::exists(Manager()->CachePath()));  // saved at once
}

TEST_F(BigDataBatchTest, OfflineTheFlushWaitsAndCountsNoFailure) {
  TrackQueued(3);
  SetOnline(false);
  // Four flush times pass here, at 30, 60, 90 and 120 s, and none of them may send or count a
  // failure.
  engine().StepSeconds(120.5f);
  EXPECT_TRUE(stat.sent.empty());
  EXPECT_THAT(PendingTimes(), ElementsAre(0, 0, 0));
  SetOnline(true);
  engine().StepSeconds(30.0f);
  EXPECT_EQ(stat.sent.size(), 1u);
}

TEST_F(BigDataBatchTest, AnOfflinePeriodLosesNoEventAndKeepsItsTrackingTime) {
  SetOnline(false);
  const QOR::DateTime trackedAt = now;
  Manager()->EnqueueEvent("offline_a", "", 0, 1, "", "", false);
  Manager()->EnqueueEvent("offline_b", "", 0, 1, "", "", true);
  EXPECT_EQ(Manager()->offlineQueue().size(), 2u);
  EXPECT_TRUE(Manager()->pending().empty());

  // Only the wall clock moves, so no timer fires, and the two hours can show in nothing but the
  // time stamps.
  now += std::chrono::hours(2);
  SetOnline(true);
  // The first event tracked online also empties the offline queue into the pending list.
  // "offline_b" asked to go at once but joins the list like the other.
  Manager()->EnqueueEvent("online", "", 0, 1, "", "", true);
  ASSERT_EQ(stat.sent.size(), 1u);  // only the event of this call goes at once
  EXPECT_EQ(ReadEventLine(stat.sent[0].data.logContent).eventName, "online");
  EXPECT_TRUE(Manager()->offlineQueue().empty());
  ASSERT_EQ(Manager()->pending().size(), 2u);
  const std::string stamped = QOR::LineTime1(QOR::Utils::ConvertTimeToUtc(trackedAt, 8));
  for (std::size_t i = 0; i < 2; ++i) {
    auto fields = ReadEventLine(Manager()->pending()[i].logs);
    EXPECT_EQ(fields.eventName, i == 0 ? "offline_a" : "offline_b");
    EXPECT_EQ(fields.time1, stamped);
  }
  // Makes sure the stamp can tell the two times apart; otherwise the match above would prove
  // nothing.
  EXPECT_NE(QOR::LineTime1(QOR::Utils::ConvertTimeToUtc(now, 8)), stamped);
}

TEST_F(BigDataBatchTest, EventsHeldOfflineSurviveAnExit) {
  SetOnline(false);
  TrackQueued(2, "held");
  // Long enough for one timed save, which has to include the offline queue. After the restart the
  // held events are in the pending list in their old order.
  engine().StepSeconds(10.5f);
  Restart();
  ASSERT_EQ(Manager()->pending().size(), 2u);
  EXPECT_EQ(ReadEventLine(Manager()->pending()[0].logs).eventName, "held0");
  EXPECT_EQ(ReadEventLine(Manager()->pending()[1].logs).eventName, "held1");
}

TEST_F(BigDataBatchTest, TheOfflineQueueKeepsTheNewestTenThousandAndOne) {
  SetOnline(false);
  TrackQueued(10002);
  // Events e0 to e10001 are one more than fits, so just the oldest, e0, is lost.
  ASSERT_EQ(Manager()->offlineQueue().size(), 10001u);
  EXPECT_EQ(Manager()->offlineQueue().front().name, "e1");
  EXPECT_EQ(Manager()->offlineQueue().back().name, "e10001");
}

TEST_F(BigDataBatchTest, ThePendingListKeepsTheNewestTenThousandAndOne) {
  engine::LogCapture log;
  TrackQueued(10002);
  ASSERT_EQ(Manager()->pending().size(), 10001u);
  // Pending entries are finished lines and have to be parsed for the name, while the offline queue
  // above still holds it as a field.
  EXPECT_EQ(ReadEventLine(Manager()->pending().front().logs).eventName, "e1");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "oldest line is dropped"));
}

TEST_F(BigDataBatchTest, WithoutAStatisticsClientTheFlushIsLoggedAndTriedAgain) {
  // Takes away the client that the fixture installed, so a flush has nothing to hand its batch to.
  QOR::BigDataManager::options().send = nullptr;
  engine::LogCapture log;
  TrackQueued(1);
  engine().StepSeconds(30.5f);
  EXPECT_EQ(log.Count("batch upload failed to start"), 1u);
  engine().StepSeconds(30.0f);
  // The second message shows that a failed start does not leave the batch marked as out, which
  // would block later flushes. It counts no failure against the line either.
  EXPECT_EQ(log.Count("batch upload failed to start"), 2u);
  EXPECT_THAT(PendingTimes(), ElementsAre(0));
}

TEST_F(BigDataBatchTest, AFailingSaveIsLoggedAndTheTimerGoesOn) {
  TrackQueued(1);
  const std::string path = Manager()->CachePath();
  std::filesystem::create_directory(path);  // nothing can be renamed over it
  engine::LogCapture log;
  engine().StepSeconds(10.5f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cache not saved"));
  std::filesystem::remove(path);
  // With the directory gone the next timer tick writes the file, without any new event to prompt
  // it.
  engine().StepSeconds(10.0f);
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

class ProfileUploadTest : public TrackingTest {};

TEST_F(ProfileUploadTest, TheProfileLineIsRetriedEveryThirtySecondsByOneChain) {
  Manager()->UploadUserInfo("");
  ASSERT_EQ(stat.sent.size(), 1u);
  EXPECT_EQ(stat.sent[0].data.tableName, "qor_profile");
  EXPECT_EQ(stat.sent[0].data.versioncode, 15);
  auto values = Split(stat.sent[0].data.logContent, '\x01');
  ASSERT_EQ(values.size(), 45u);
  EXPECT_EQ(values[27], "2");  // not Android

  stat.Answer(0, false);
  Manager()->UploadUserInfo("");  // a second caller while the retry waits
  // Both requests have now failed. With a retry for each, the count would reach 4 after 30 s
  // instead of 3.
  stat.Answer(1, false);
  engine().StepSeconds(29.5f);
  EXPECT_EQ(stat.sent.size(), 2u);
  engine().StepSeconds(1.0f);
  ASSERT_EQ(stat.sent.size(), 3u);                                         // one retry, not two
  EXPECT_NE(Split(stat.sent[2].data.logContent, '\x01')[33], values[33]);  // a fresh line
  stat.Answer(2, true);
  // Two more retry periods pass, so a chain still running after the accepted answer would show as
  // a fourth record.
  engine().StepSeconds(60.0f);
  EXPECT_EQ(stat.sent.size(), 3u);
}

TEST_F(ProfileUploadTest, ASuccessCancelsAWaitingRetry) {
  Manager()->UploadUserInfo("");
  stat.Answer(0, false);
  Manager()->UploadUserInfo("");
  // The retry for the first failure is still waiting here. If this success did not cancel it, a
  // third record would go out within the next 60 s.
  stat.Answer(1, true);
  engine().StepSeconds(60.0f);
  EXPECT_EQ(stat.sent.size(), 2u);
}

}  // namespace

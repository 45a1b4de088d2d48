#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/vendor/AttributionSdk.h"
#include "sdk/http/HttpStat.h"
#include "sdk/http/api/BigData.h"
#include "sdk/tracking/BigDataJournal.h"
#include "sdk/tracking/BigDataRecords.h"
#include "sdk/util/DateTime.h"

namespace QOR {

using StringDictionary = engine::VendorDictionary;

// Turns tracked events into delimited lines, keeps them in a pending list
// that an encrypted cache file carries across restarts, and uploads them to
// the statistics service in batches every 30 s; single lines go at once on
// request. A line leaves the list only when the service took it, or when the
// service's own refusals or its age rule it out; one batch is out at a time.
// Every line recorded is in a journal beside the cache by the end of its
// frame and on disk within half a second of game time.
// Reached as Singletion<BigDataManager>::getInstance(); main thread.
class BigDataManager : public std::enable_shared_from_this<BigDataManager> {
 public:
  using SendEvent = std::function<void(BigData& data, std::function<void(StatOutcome)> complete)>;
  // Read when the instance is made; reset with every engine.
  struct Options {
    // The local wall clock.
    std::function<DateTime()> now = LocalNow;
    // The transport; empty: HttpStat, which throws while the client is not created.
    SendEvent send;
  };
  static Options& options();

  static constexpr std::string_view kDefaultStrategyId = "0";
  static constexpr std::string_view kStrategyKey = "vid";
  // Sent at once whatever the caller asks.
  static constexpr std::string_view kAlwaysImmediateEvent = "qor_login";
  static constexpr std::string_view kEventTable = "qor_event";
  static constexpr std::string_view kProfileTable = "qor_profile";
  static constexpr std::string_view kCacheRelative = "/";
  static constexpr std::string_view kCacheName = "qor_bigdata.cache";
  // An unreadable cache is kept beside under its name, this ending and a number.
  static constexpr std::string_view kUnreadableSuffix = ".unreadable";
  static constexpr std::string_view kJournalSuffix = ".journal";
  static constexpr int kEventVersionCode = 13;
  static constexpr int kProfileVersionCode = 15;
  static constexpr std::size_t kBatchLines = 100;
  static constexpr std::size_t kPendingCap = 10001;
  static constexpr std::size_t kOfflineCap = 10000;  // more than this: the oldest goes
  static constexpr int kMaxFailures = 4;
  static constexpr int kSaveSeconds = 10;
  static constexpr int kProfileRetrySeconds = 30;
  // Written lines reach the disk this long after the first of them.
  static constexpr double kJournalSyncSeconds = 0.5;
  // A batch whose request never ends (its client torn down) is given up
  // after this long; far beyond any request's own timeout.
  static constexpr int kBatchAnswerLimitSeconds = 300;

  BigDataManager();
  // LoadCache, StartSaveTimer, StartFlushLoop (which sends a first batch).
  void OnSingletonInit();

  void TrackEvent(const std::string& name, const std::string& value, int id, int status, const std::string& msg,
                  const StringDictionary& info);
  void TrackEventImmediately(const std::string& name, const std::string& value, int id, int status,
                             const std::string& msg, const StringDictionary& info);
  void TrackEventImmediately(const std::string& name, const std::string& value, int id, int status,
                             const std::string& msg, const std::string& info);
  void EnqueueEvent(const std::string& name, const std::string& value, int id, int status, const std::string& msg,
                    const std::string& info, bool immediate);
  // userId is only carried to the retries.
  void UploadUserInfo(const std::string& userId);

  const std::string& strategyId() const { return strategyId_; }
  void set_strategyId(std::string id) { strategyId_ = std::move(id); }

  const std::deque<BigDataFinalData>& pending() const { return pending_; }
  const std::deque<BigDataSaveData>& offlineQueue() const { return offlineQueue_; }
  bool batchOut() const { return batch_.has_value(); }
  std::string GetCacheDirectory() const;
  std::string CachePath() const;
  std::string JournalPath() const { return CachePath() + std::string(kJournalSuffix); }

  // The journal takes what was recorded; durable: and onto the disk now.
  // Called at the end of every frame, at pause and at quit.
  void PersistRecorded(bool durable);

  // info with the strategy member: the compact one-member object when info
  // is empty or not a JSON object, else the object indented with the member
  // added last when absent.
  std::string WithStrategy(const std::string& info) const;
  // The same text for a dictionary, written without building the document:
  // every event tracked with values comes here.
  std::string WithStrategy(const StringDictionary& info) const;

 private:
  std::string AddStrategy(Json object) const;
  void Enqueue(BigDataSaveData event, bool immediate);
  void RecordEvent(BigDataSaveData& event, bool immediate, DateTime now);
  void QueueOffline(BigDataSaveData event);
  BigDataFinalData& AppendPending(std::string line, DateTime created, int times);
  void FlushPending();
  void OnBatchAnswered(std::uint64_t batch, const std::vector<std::uint64_t>& sent, StatOutcome outcome);
  void OnImmediateAnswered(std::uint64_t serial, StatOutcome outcome);
  // Removes the lines for which drop holds, and tells the journal.
  template <class Drop>
  bool RemovePending(Drop drop);
  void RecoverJournal();
  void StartFlushLoop();
  void StartSaveTimer();
  // Logs instead of throwing: the loops must go on.
  void SaveCache();
  void WriteCache();
  void LoadCache();
  void Send(BigData& data, std::function<void(StatOutcome)> complete);
  const std::string& LineOf(BigDataSaveData& event);
  bool Expired(const BigDataFinalData& line, DateTime now) const;

  std::string strategyId_;
  std::deque<BigDataFinalData> pending_;  // the oldest leave first once full
  std::int64_t flushInterval = 30;
  std::deque<BigDataSaveData> offlineQueue_;
  std::deque<BigDataFinalData> outbound_;  // sent at once, not answered yet
  std::uint64_t nextSerial_ = 1;
  BigDataJournal journal_{JournalPath()};
  double firstUnsyncedAt_ = 0;
  // The batch out now, if any, by number.
  struct Batch {
    std::uint64_t number = 0;
    std::vector<std::uint64_t> serials;
    int cyclesWaited = 0;
  };
  std::optional<Batch> batch_;
  std::uint64_t nextBatch_ = 1;
  std::uint64_t profileRetryGeneration_ = 0;
  bool profileRetryArmed_ = false;
};

}  // namespace QOR

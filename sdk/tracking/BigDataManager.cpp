/*
 * Keeps tracked events for upload across network loss, failed requests and process exits. An event
 * enters through Enqueue and is held in offlineQueue_, sent alone from outbound_, or joined to
 * pending_, from which a timer sends one batch at a time. A serial ties answers to lines in
 * memory, while the id inside a line matches cache and journal across runs. The journal records
 * changes between cache saves; a successful save clears it, and start-up merges both. Timers and
 * answers hold weak pointers, so they do not extend the manager's life.
 */
#include "sdk/tracking/BigDataManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <unordered_set>

#include "app/framework/Singletion.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"
#include "engine/net/Network.h"
#include "engine/storage/NumberedBackup.h"
#include "engine/storage/SafeFile.h"
#include "engine/text/JsonWrite.h"
#include "sdk/QORLog.h"
#include "sdk/device/QORDeviceMgr.h"
#include "sdk/http/HttpStat.h"
#include "sdk/util/EncryUtil.h"

namespace QOR {
namespace {

constexpr auto kJsonReplace = Json::error_handler_t::replace;

bool Online() { return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable; }

bool NoDeviceIds() {
  return QORDeviceMgr::gaid().empty() && QORDeviceMgr::privateId().empty() && QORDeviceMgr::idfv().empty();
}

// What the log shows of an event: never its info, message or device ids.
Json Summary(const BigDataSaveData& event) {
  return Json{{"eventName", event.name}, {"id", event.id}, {"value", event.value}, {"status", event.status}};
}

// Hands the manager the end of each frame, the pause and the quit.
class JournalService : public engine::EngineService {
 public:
  std::weak_ptr<BigDataManager> manager;

  void OnPhase(engine::FramePhase phase) override {
    if (phase != engine::FramePhase::EndOfFrame) return;
    if (auto m = manager.lock()) m->PersistRecorded(false);
  }
  // Going to the background or quitting may be the last chance to run, so these two ask for a
  // durable write, unlike the end of a frame.
  void OnApplicationPause(bool paused) override {
    if (!paused) return;
    if (auto m = manager.lock()) m->PersistRecorded(true);
  }
  void OnApplicationQuit() override {
    if (auto m = manager.lock()) m->PersistRecorded(true);
  }
};

double EngineSeconds() { return engine::Engine::Current().time().realtime_since_startup; }

// Files an interrupted safe write left beside path.
void RemoveLeftoverTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  // For a cache file named c.dat this removes siblings such as c.dat.tmp-1. With the error_code
  // overload a missing directory does not throw; the loop then has nothing to visit.
  const fs::path target(path);
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
    if (entry.path().filename().string().starts_with(prefix) && fs::remove(entry.path(), ec)) {
      QORLog::Info("[BigData] removed a cache write left unfinished: " + entry.path().string());
    }
  }
}

}  // namespace

BigDataManager::Options& BigDataManager::options() {
  static engine::PerEngine<Options> held;
  return *held;
}

BigDataManager::BigDataManager() : strategyId_(kDefaultStrategyId) {}

// The order counts: LoadCache replaces pending_, and RecoverJournal compares the journal with what
// was loaded. weak_from_this needs an owning shared_ptr, which does not exist yet in the
// constructor, so the service and the timers are set up here.
void BigDataManager::OnSingletonInit() {
  LoadCache();
  RecoverJournal();
  engine::Engine::Current().Service<JournalService>().manager = weak_from_this();
  StartSaveTimer();
  StartFlushLoop();
}

void BigDataManager::PersistRecorded(bool durable) {
  if (journal_.empty()) return;
  // Read before Write, which sets the flag itself. The clock starts with the first unsynced write
  // and later ones do not restart it: with writes in every frame from second 10 on, the sync comes
  // in the first frame at or after 10 + kJournalSyncSeconds. Frames with nothing new still get
  // this far, so the last write is not left waiting.
  const bool wasUnsynced = journal_.unsynced();
  if (!journal_.Write()) return;  // tried again at the next frame; the next save holds it all
  if (!journal_.unsynced()) return;
  const double now = EngineSeconds();
  if (!wasUnsynced) firstUnsyncedAt_ = now;
  if (durable || now - firstUnsyncedAt_ >= kJournalSyncSeconds) journal_.Sync();
}

// The braces follow the field order of BigDataSaveData, which differs from the parameter order;
// value and msg are both strings, so a swap would still compile. The empty last field is the line,
// built on first use by LineOf.
void BigDataManager::TrackEvent(const std::string& name, const std::string& value, int id, int status,
                                const std::string& msg, const StringDictionary& info) {
  Enqueue({name, id, value, msg, status, WithStrategy(info), options().now(), {}}, false);
}

void BigDataManager::TrackEventImmediately(const std::string& name, const std::string& value, int id, int status,
                                           const std::string& msg, const StringDictionary& info) {
  Enqueue({name, id, value, msg, status, WithStrategy(info), options().now(), {}}, true);
}

void BigDataManager::TrackEventImmediately(const std::string& name, const std::string& value, int id, int status,
                                           const std::string& msg, const std::string& info) {
  EnqueueEvent(name, value, id, status, msg, info, true);
}

std::string BigDataManager::WithStrategy(const std::string& info) const {
  const std::string key(kStrategyKey);
  Json alone{{key, strategyId_}};
  if (info.empty()) return alone.dump(-1, ' ', false, kJsonReplace);
  // With exceptions off, text that does not parse yields a discarded value, which is no object
  // either, so a broken text and an array such as [1,2] end in the same branch.
  Json parsed = Json::parse(info, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) {
    QORLog::Error("[BigData] event info is not a JSON object; recorded with the strategy id alone");
    return alone.dump(-1, ' ', false, kJsonReplace);
  }
  return AddStrategy(std::move(parsed));
}

// Writes the two-space layout that AddStrategy gets from dump(2), without building a Json object
// first. For info with a = "1" the output holds a and then the strategy id, each on its own line.
// A strategy entry supplied by the caller is kept and no second one is added.
std::string BigDataManager::WithStrategy(const StringDictionary& info) const {
  std::string out = "{";
  auto member = [&out](std::string_view key, std::string_view value) {
    out += out.size() > 1 ? ",\n  " : "\n  ";
    engine::AppendJsonStringReplacing(out, key);
    out += ": ";
    engine::AppendJsonStringReplacing(out, value);
  };
  bool hasStrategy = false;
  for (const auto& [key, value] : info) {
    member(key, value);
    hasStrategy |= key == kStrategyKey;
  }
  if (!hasStrategy) member(kStrategyKey, strategyId_);
  out += "\n}";
  return out;
}

std::string BigDataManager::AddStrategy(Json object) const {
  const std::string key(kStrategyKey);
  if (!object.contains(key)) object[key] = strategyId_;
  return object.dump(2, ' ', false, kJsonReplace);
}

void BigDataManager::EnqueueEvent(const std::string& name, const std::string& value, int id, int status,
                                  const std::string& msg, const std::string& info, bool immediate) {
  Enqueue({name, id, value, msg, status, WithStrategy(info), options().now(), {}}, immediate);
}

void BigDataManager::Enqueue(BigDataSaveData event, bool immediate) {
  if (!Online() || NoDeviceIds()) {
    QueueOffline(std::move(event));
    return;
  }
  // Held events join the batches; only this call's event keeps its flag.
  const DateTime now = event.trackedAt;
  // Held events are drained oldest first and ahead of the new one. Those that join the batches
  // take the new event's time as creation date, so the 24 hours in Expired count from here and not
  // from when they were tracked.
  while (!offlineQueue_.empty()) {
    BigDataSaveData held = std::move(offlineQueue_.front());
    offlineQueue_.pop_front();
    RecordEvent(held, false, now);
  }
  RecordEvent(event, immediate, now);
}

void BigDataManager::QueueOffline(BigDataSaveData event) {
  if (offlineQueue_.size() > kOfflineCap) {
    QORLog::LogWarning("[BigData] offline queue full; the oldest event is dropped");
    offlineQueue_.pop_front();
  }
  // The held event's line is the one it is later recorded with, so the
  // journal knows it by the same id.
  journal_.Added({LineOf(event), LineTime1(event.trackedAt), 0});
  if (QORLog::Active()) QORLog::LogSerialize("[BigData] held until the network returns: ", Summary(event));
  offlineQueue_.push_back(std::move(event));
}

// Built once and then reused, so the journal, the cache and the request carry the same text and id
// for one event. The returned reference points into the event and ends with it.
const std::string& BigDataManager::LineOf(BigDataSaveData& event) {
  if (event.line.empty()) event.line = BigDataEventInfo::Make(event).ToLine();
  return event.line;
}

BigDataFinalData& BigDataManager::AppendPending(std::string line, DateTime created, int times) {
  if (pending_.size() >= kPendingCap) {
    QORLog::LogWarning("[BigData] pending list full; the oldest line is dropped");
    // The dropped line may belong to the batch on its way; the answer looks lines up by serial and
    // simply does not find it.
    pending_.pop_front();
  }
  pending_.push_back({std::move(line), LineTime1(created), times, nextSerial_++});
  journal_.Added(pending_.back());
  return pending_.back();
}

// Rebuilds the list in its old order and notes the dropped ids in the journal, so that a restart
// does not bring those lines back. Each id is copied to a string because its line goes away when
// kept replaces pending_.
template <class Drop>
bool BigDataManager::RemovePending(Drop drop) {
  std::vector<std::string> removed;
  std::deque<BigDataFinalData> kept;
  for (auto& p : pending_) {
    if (drop(p)) {
      removed.emplace_back(EventLineId(p.logs));
    } else {
      kept.push_back(std::move(p));
    }
  }
  pending_ = std::move(kept);
  journal_.Removed(removed);
  return !removed.empty();
}

// Throws when there is neither a sender in the options nor a client. Callers must have their own
// state in place before the call and treat an exception as no answer.
void BigDataManager::Send(BigData& data, std::function<void(StatOutcome)> complete) {
  if (options().send) {
    options().send(data, std::move(complete));
    return;
  }
  HttpStat* stat = HttpStat::Instance();
  if (!stat) throw std::runtime_error("the statistics client is not created yet");
  stat->SendEventFor(data, std::move(complete));
}

void BigDataManager::RecordEvent(BigDataSaveData& event, bool immediate, DateTime now) {
  std::string line = LineOf(event);
  // The name check lets that one event skip the batches even when it was held offline and comes
  // back with immediate false.
  if (!immediate && event.name != kAlwaysImmediateEvent) {
    AppendPending(std::move(line), now, 0);
    if (QORLog::Active()) QORLog::LogSerialize("[BigData] recorded: ", Summary(event));
    return;
  }
  BigData data;
  data.tableName = std::string(kEventTable);
  data.versioncode = kEventVersionCode;
  data.logContent = line;
  // Kept with the pending lines while it is out, but not sent with them.
  const std::uint64_t serial = nextSerial_++;
  // Entered before Send, since OnImmediateAnswered finds the line by this serial and may run
  // inside the call. If Send throws after answering, the serial is already gone and the second
  // answer does nothing.
  outbound_.push_back({std::move(line), LineTime1(now), 0, serial});
  journal_.Added(outbound_.back());
  if (QORLog::Active()) QORLog::LogSerialize("[BigData] sending at once: ", Summary(event));
  try {
    Send(data, [weak = weak_from_this(), serial, summary = Summary(event)](StatOutcome outcome) {
      if (outcome == StatOutcome::Accepted) QORLog::LogSerialize("[BigData] sent: ", summary);
      if (auto self = weak.lock()) self->OnImmediateAnswered(serial, outcome);
    });
  } catch (const std::exception& e) {
    QORLog::Error(std::string("[BigData] event not sent, kept for the batches: ") + e.what());
    OnImmediateAnswered(serial, StatOutcome::Unanswered);
  }
}

// A refused line joins the batches with one refusal counted; one that got no
// answer joins them as it was.
void BigDataManager::OnImmediateAnswered(std::uint64_t serial, StatOutcome outcome) {
  auto it = std::find_if(outbound_.begin(), outbound_.end(), [&](const auto& p) { return p.serial == serial; });
  if (it == outbound_.end()) return;
  std::string line = std::move(it->logs);
  outbound_.erase(it);
  if (outcome == StatOutcome::Accepted) {
    journal_.Removed({std::string(EventLineId(line))});
    return;
  }
  // The creation date starts anew, so the line gets a full 24 hours in the batches. The journal
  // may now hold its id twice; RecoverJournal takes it once.
  AppendPending(std::move(line), options().now(), outcome == StatOutcome::Refused ? 1 : 0);
  SaveCache();
}

void BigDataManager::StartFlushLoop() {
  // Caught here so that a failed upload does not keep the next round from being scheduled.
  // flushInterval is read each time, so a change applies from the following wait.
  try {
    FlushPending();
  } catch (const std::exception& e) {
    QORLog::Error(std::string("[BigData] batch upload failed to start: ") + e.what());
  }
  Singletion<BigDataManager>::Wait(static_cast<float>(flushInterval), [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->StartFlushLoop();
  });
}

void BigDataManager::FlushPending() {
  if (!engine::Application::isPlaying() || pending_.empty()) return;
  // One batch is out at a time. With an interval of 10 and a limit of 60, say, the first five
  // rounds return and the sixth gives up, as 60 is not below 60; the same call then goes on to
  // build a new batch.
  if (batch_) {
    // Its lines are not sent again while its request may still end.
    if (++batch_->cyclesWaited * flushInterval < kBatchAnswerLimitSeconds) return;
    QORLog::LogWarning("[BigData] a batch got no end to its request; its lines are sent again");
    for (auto& p : pending_) p.inFlight = false;
    batch_.reset();
  }
  if (!Online()) return;  // sending now could only fail
  Batch batch{nextBatch_++, {}, 0};
  std::string content;
  for (auto& p : pending_) {
    if (batch.serials.size() == kBatchLines) break;
    if (p.inFlight) continue;
    content += p.logs;
    content += kLineSeparator;
    batch.serials.push_back(p.serial);
  }
  if (batch.serials.empty()) return;
  // A separator follows each line, so the last one is cut: with S as separator, aSbS becomes aSb.
  if (auto at = content.rfind(kLineSeparator); at != std::string::npos) content.resize(at);
  std::unordered_set<std::uint64_t> out(batch.serials.begin(), batch.serials.end());
  for (auto& p : pending_) {
    if (out.contains(p.serial)) p.inFlight = true;
  }
  BigData data;
  data.tableName = std::string(kEventTable);
  data.versioncode = kEventVersionCode;
  data.logContent = std::move(content);
  const std::uint64_t number = batch.number;
  // The answer needs its own copy of the serials, as batch_ may have been reset or replaced by
  // then, for example after the waiting limit.
  std::vector<std::uint64_t> sent = batch.serials;
  batch_ = std::move(batch);
  try {
    // The answer may come before Send returns.
    Send(data, [weak = weak_from_this(), number, sent = std::move(sent)](StatOutcome outcome) {
      if (auto self = weak.lock()) self->OnBatchAnswered(number, sent, outcome);
    });
  } catch (...) {
    // An answer handled inside Send may have reset batch_ already, so the flags are rolled back
    // only while the batch is still this one. StartFlushLoop logs the exception.
    if (batch_ && batch_->number == number) {
      for (auto& p : pending_) p.inFlight = false;
      batch_.reset();
    }
    throw;
  }
}

// A line of exactly 24 hours stays, as the comparison is strict. A date that cannot be parsed
// counts as expired; its age could never be told.
bool BigDataManager::Expired(const BigDataFinalData& line, DateTime now) const {
  auto created = ParseDateTime(line.createDate);
  return !created || now - *created > std::chrono::hours(24);
}

// The answer applies to the lines sent in its batch, found by serial: new
// lines may have joined and old ones left meanwhile. Only the service's own
// refusal counts against a line; a request that got no answer leaves every
// line in time as it was.
void BigDataManager::OnBatchAnswered(std::uint64_t batch, const std::vector<std::uint64_t>& sent, StatOutcome outcome) {
  try {
    std::unordered_set<std::uint64_t> ids(sent.begin(), sent.end());
    auto wasSent = [&](const BigDataFinalData& p) { return ids.contains(p.serial); };
    // False once FlushPending has given up on the batch. A late acceptance still removes its
    // lines, even if they are out again, because the service has them; the newer answer then finds
    // nothing to do for them.
    const bool current = batch_ && batch_->number == batch;
    if (current) {
      batch_.reset();
      for (auto& p : pending_) {
        if (wasSent(p)) p.inFlight = false;
      }
    } else if (outcome != StatOutcome::Accepted) {
      return;  // a batch given up on: its lines went out again since
    }
    if (outcome == StatOutcome::Accepted) {
      RemovePending(wasSent);
      SaveCache();
      return;
    }
    QORLog::Info(outcome == StatOutcome::Refused ? "[BigData] batch upload failed"
                                                 : "[BigData] batch upload got no answer; its lines wait");
    const DateTime now = options().now();
    // Expired lines go after a refusal and after no answer alike, while the failure count matters
    // only for a refusal. It is tested before this refusal is added to it.
    bool changed = RemovePending([&](const BigDataFinalData& p) {
      return wasSent(p) && (Expired(p, now) || (outcome == StatOutcome::Refused && p.times > kMaxFailures));
    });
    if (outcome == StatOutcome::Refused) {
      for (auto& p : pending_) {
        if (wasSent(p)) ++p.times;
      }
      changed = true;
    }
    if (changed) SaveCache();
  } catch (const std::exception& e) {
    QORLog::Info(std::string("[BigData] batch answer not applied: ") + e.what());
  }
}

void BigDataManager::StartSaveTimer() {
  Singletion<BigDataManager>::Wait(static_cast<float>(kSaveSeconds), [weak = weak_from_this()] {
    if (auto self = weak.lock()) {
      self->SaveCache();
      self->StartSaveTimer();
    }
  });
}

std::string BigDataManager::GetCacheDirectory() const {
  return engine::Application::persistentDataPath() + std::string(kCacheRelative);
}

std::string BigDataManager::CachePath() const { return GetCacheDirectory() + std::string(kCacheName); }

void BigDataManager::SaveCache() {
  try {
    WriteCache();
  } catch (const std::exception& e) {
    QORLog::Error(std::string("[BigData] cache not saved: ") + e.what());
  }
}

// Held offline events and lines sent at once go in as lines too, so that an
// exit before their end loses none; in memory they stay where they are.
void BigDataManager::WriteCache() {
  std::string lines = "[";
  std::size_t bytes = 0;
  for (const auto& p : pending_) bytes += p.logs.size();
  // Each line's separators grow fivefold when escaped.
  lines.reserve(bytes + (pending_.size() + outbound_.size()) * 200 + offlineQueue_.size() * 1000 + 2);
  auto add = [&lines](std::string_view logs, std::string_view createDate, int times) {
    if (lines.size() > 1) lines += ',';
    AppendLineJson(lines, logs, createDate, times);
  };
  // All three lists become one array: two pending lines, one outbound and one held are read back
  // as four pending lines.
  for (const auto& p : pending_) add(p.logs, p.createDate, p.times);
  for (const auto& p : outbound_) add(p.logs, p.createDate, p.times);
  if (!offlineQueue_.empty()) {
    std::string created = FormatDateTime(options().now());
    for (auto& e : offlineQueue_) add(LineOf(e), created, 0);
  }
  lines += ']';
  std::string text = EncryUtil::EncryData(lines, "", EncryUtil::EntryType::AES);
  text += '\n';
  if (!engine::SafeFile::WriteAll(CachePath(), text)) {
    QORLog::Error("[BigData] cache not saved");
    return;
  }
  // Only after the file is written: clearing the journal earlier would lose its entries if the
  // write failed.
  journal_.Clear();
}

void BigDataManager::LoadCache() {
  pending_.clear();
  const std::string path = CachePath();
  std::string text;
  if (!engine::SafeFile::ReadAll(path, text)) return;
  // Filled aside and moved in only at the end: one entry lacking a field makes at() throw, and the
  // cache is then set aside as a whole instead of half loaded. Serials are not stored; each run
  // gives out new ones.
  std::deque<BigDataFinalData> loaded;
  try {
    Json lines = Json::parse(EncryUtil::DecrypData(text, "", EncryUtil::EntryType::AES));
    if (!lines.is_array()) throw std::runtime_error("not an array");
    for (const auto& e : lines) {
      loaded.push_back({e.at("logs").get<std::string>(), e.at("createDate").get<std::string>(),
                        e.at("times").get<int>(), nextSerial_++});
    }
  } catch (const std::exception&) {
    // Its reason may quote decrypted text, so it stays out of the log.
    const std::string kept = engine::NumberedBackup::Copy(path, {}, kUnreadableSuffix);
    QORLog::Error("[BigData] cache unreadable; kept beside as " + kept + ", starting with no pending lines");
    return;
  }
  if (loaded.size() > kPendingCap) {
    QORLog::LogWarning("[BigData] cache holds more lines than kept; the oldest are dropped");
    loaded.erase(loaded.begin(), loaded.end() - static_cast<std::ptrdiff_t>(kPendingCap));
  }
  pending_ = std::move(loaded);
}

// What an earlier run journaled after its last save joins the loaded lines:
// the lines the cache lacks, less those the service took meanwhile.
void BigDataManager::RecoverJournal() {
  RemoveLeftoverTemporaries(CachePath());
  BigDataJournal::Replay replay = BigDataJournal::Read(JournalPath());
  if (replay.unreadable > 0) {
    QORLog::LogWarning("[BigData] journal entries cut short by an exit skipped: " + std::to_string(replay.unreadable));
  }
  if (replay.added.empty() && replay.removed.empty() && replay.unreadable == 0) return;
  std::unordered_set<std::string> known;
  for (const auto& p : pending_) known.emplace(EventLineId(p.logs));
  for (auto& line : replay.added) {
    std::string id(EventLineId(line.logs));
    // With A in the cache and a journal that added B, C and B and removed C, only B joins, and
    // once. The push bypasses AppendPending because the journal file already holds these lines.
    if (replay.removed.contains(id) || !known.insert(std::move(id)).second) continue;
    line.serial = nextSerial_++;
    pending_.push_back(std::move(line));
  }
  std::erase_if(pending_, [&](const auto& p) { return replay.removed.contains(std::string(EventLineId(p.logs))); });
  if (pending_.size() > kPendingCap) {
    QORLog::LogWarning("[BigData] cache holds more lines than kept; the oldest are dropped");
    pending_.erase(pending_.begin(), pending_.end() - static_cast<std::ptrdiff_t>(kPendingCap));
  }
  // A successful save also clears the journal, so entries that could not be read are not reported
  // again at the next start.
  SaveCache();
}

void BigDataManager::UploadUserInfo(const std::string& userId) {
  if (NoDeviceIds()) return;
  BigData data;
  data.tableName = std::string(kProfileTable);
  data.versioncode = kProfileVersionCode;
  data.logContent = BigDataUserInfo::Make(options().now()).ToLine();
  auto answered = [weak = weak_from_this(), userId](StatOutcome outcome) {
    const bool success = outcome == StatOutcome::Accepted;
    auto self = weak.lock();
    if (!self) return;
    if (success) {
      // A later success makes a waiting retry needless.
      ++self->profileRetryGeneration_;
      self->profileRetryArmed_ = false;
      QORLog::Info("[BigData] profile sent");
      return;
    }
    if (self->profileRetryArmed_) return;  // one retry chain at a time
    self->profileRetryArmed_ = true;
    // The captured generation tells a stale timer from a valid one: armed at 0, it finds 1 after a
    // success in between and does nothing. A retry builds the profile line afresh, as the profile
    // is neither journaled nor cached.
    Singletion<BigDataManager>::Wait(static_cast<float>(kProfileRetrySeconds),
                                     [weak, userId, generation = self->profileRetryGeneration_] {
                                       auto again = weak.lock();
                                       if (!again || generation != again->profileRetryGeneration_) return;
                                       again->profileRetryArmed_ = false;
                                       again->UploadUserInfo(userId);
                                     });
  };
  try {
    Send(data, answered);
  } catch (const std::exception& e) {
    QORLog::Error(std::string("[BigData] profile not sent: ") + e.what());
    // Takes the path of a request without an answer, so a send that could not start is retried as
    // well.
    answered(StatOutcome::Unanswered);
  }
}

}  // namespace QOR

#include "sdk/tracking/BigDataManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_set>

#include "app/Singletion.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"
#include "engine/net/Network.h"
#include "engine/storage/SafeFile.h"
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

// Length of the valid UTF-8 sequence starting s[i], or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  auto at = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  auto tail = [&](std::size_t k) { return (at(k) & 0xC0) == 0x80; };
  unsigned c = at(0);
  if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    return at(1) >= lo && at(1) <= hi && tail(2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    return at(1) >= lo && at(1) <= hi && tail(2) && tail(3) ? 4 : 0;
  }
  return 0;
}

// The cache is rewritten every 10 s with up to 10,001 lines, each holding
// dozens of control characters; the JSON library escapes those one by one
// through printf. Same text as its compact dump; false, with out unchanged,
// on text that is not UTF-8.
bool AppendJsonText(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  static constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
  }();
  const std::size_t start = out.size();
  out.push_back('"');
  std::size_t run = 0;  // start of the bytes that need no escape
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (kPlain[c]) continue;
    out.append(s.substr(run, i - run));
    if (c >= 0x80) {
      std::size_t n = Utf8Length(s, i);
      if (n == 0) {
        out.resize(start);
        return false;
      }
      out.append(s.substr(i, n));
      i += n - 1;
    } else {
      char escape[6] = {'\\', 0, 0, 0, 0, 0};
      std::size_t length = 2;
      switch (c) {
        case '"':
          escape[1] = '"';
          break;
        case '\\':
          escape[1] = '\\';
          break;
        case '\b':
          escape[1] = 'b';
          break;
        case '\f':
          escape[1] = 'f';
          break;
        case '\n':
          escape[1] = 'n';
          break;
        case '\r':
          escape[1] = 'r';
          break;
        case '\t':
          escape[1] = 't';
          break;
        default:
          escape[1] = 'u';
          escape[2] = escape[3] = '0';
          escape[4] = kHex[c >> 4];
          escape[5] = kHex[c & 15];
          length = 6;
      }
      out.append(escape, length);
    }
    run = i + 1;
  }
  out.append(s.substr(run));
  out.push_back('"');
  return true;
}

void AppendCacheLine(std::string& out, std::string_view logs, const std::string& createDate, int times) {
  out += out.size() > 1 ? ",{\"logs\":" : "{\"logs\":";
  if (!AppendJsonText(out, logs)) out += Json(std::string(logs)).dump(-1, ' ', false, kJsonReplace);
  out += ",\"createDate\":";
  if (!AppendJsonText(out, createDate)) out += Json(createDate).dump(-1, ' ', false, kJsonReplace);
  out += ",\"times\":";
  out += std::to_string(times);
  out += '}';
}

// What the log shows of an event: never its info, message or device ids.
Json Summary(const BigDataSaveData& event) {
  return Json{{"eventName", event.name}, {"id", event.id}, {"value", event.value}, {"status", event.status}};
}

}  // namespace

BigDataManager::Options& BigDataManager::options() {
  static engine::PerEngine<Options> held;
  return *held;
}

BigDataManager::BigDataManager() : strategyId_(kDefaultStrategyId) {}

void BigDataManager::OnSingletonInit() {
  LoadCache();
  StartSaveTimer();
  StartFlushLoop();
}

// A dictionary's compact JSON would only be parsed back at once: the object
// is built directly, with the same text as the result.
void BigDataManager::TrackEvent(const std::string& name, const std::string& value, int id, int status,
                                const std::string& msg, const StringDictionary& info) {
  Enqueue({name, id, value, msg, status, AddStrategy(Json(info)), options().now(), {}}, false);
}

void BigDataManager::TrackEventImmediately(const std::string& name, const std::string& value, int id, int status,
                                           const std::string& msg, const StringDictionary& info) {
  Enqueue({name, id, value, msg, status, AddStrategy(Json(info)), options().now(), {}}, true);
}

void BigDataManager::TrackEventImmediately(const std::string& name, const std::string& value, int id, int status,
                                           const std::string& msg, const std::string& info) {
  EnqueueEvent(name, value, id, status, msg, info, true);
}

std::string BigDataManager::WithStrategy(const std::string& info) const {
  const std::string key(kStrategyKey);
  Json alone{{key, strategyId_}};
  if (info.empty()) return alone.dump(-1, ' ', false, kJsonReplace);
  Json parsed = Json::parse(info, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) {
    QORLog::Error("[BigData] event info is not a JSON object; recorded with the strategy id alone");
    return alone.dump(-1, ' ', false, kJsonReplace);
  }
  return AddStrategy(std::move(parsed));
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
  offlineQueue_.push_back(std::move(event));
}

const std::string& BigDataManager::LineOf(BigDataSaveData& event) {
  if (event.line.empty()) event.line = BigDataEventInfo::Make(event).ToLine();
  return event.line;
}

void BigDataManager::AppendPending(std::string line, DateTime created, int times) {
  if (pending_.size() >= kPendingCap) {
    QORLog::LogWarning("[BigData] pending list full; the oldest line is dropped");
    pending_.pop_front();
  }
  pending_.push_back({std::move(line), LineTime1(created), times, nextSerial_++});
}

void BigDataManager::Send(BigData& data, std::function<void(bool)> complete) {
  if (options().send) {
    options().send(data, std::move(complete));
    return;
  }
  HttpStat* stat = HttpStat::Instance();
  if (!stat) throw std::runtime_error("the statistics client is not created yet");
  stat->SendEvent(data, std::move(complete));
}

void BigDataManager::RecordEvent(BigDataSaveData& event, bool immediate, DateTime now) {
  std::string line = LineOf(event);
  if (!immediate && event.name != kAlwaysImmediateEvent) {
    AppendPending(std::move(line), now, 0);
    if (QORLog::Active()) QORLog::LogSerialize("[BigData] recorded: ", Summary(event));
    return;
  }
  BigData data;
  data.tableName = std::string(kEventTable);
  data.versioncode = kEventVersionCode;
  data.logContent = line;
  auto keep = [weak = weak_from_this(), line](bool) {
    if (auto self = weak.lock()) {
      self->AppendPending(line, options().now(), 1);
      self->SaveCache();
    }
  };
  try {
    Send(data, [keep, summary = Summary(event)](bool success) {
      if (success) {
        QORLog::LogSerialize("[BigData] sent: ", summary);
      } else {
        keep(false);
      }
    });
  } catch (const std::exception& e) {
    QORLog::Error(std::string("[BigData] event not sent, kept for the batches: ") + e.what());
    keep(false);
  }
}

void BigDataManager::StartFlushLoop() {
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
  if (!Online()) return;  // sending now would only count a failure against every line
  std::size_t count = std::min(pending_.size(), kBatchLines);
  std::vector<std::uint64_t> sent;
  sent.reserve(count);
  std::string content;
  for (std::size_t i = 0; i < count; ++i) {
    content += pending_[i].logs;
    content += kLineSeparator;
    sent.push_back(pending_[i].serial);
  }
  if (auto at = content.rfind(kLineSeparator); at != std::string::npos) content.resize(at);
  BigData data;
  data.tableName = std::string(kEventTable);
  data.versioncode = kEventVersionCode;
  data.logContent = std::move(content);
  Send(data, [weak = weak_from_this(), sent = std::move(sent)](bool success) {
    if (auto self = weak.lock()) self->OnBatchAnswered(sent, success);
  });
}

bool BigDataManager::Expired(const BigDataFinalData& line, DateTime now) const {
  auto created = ParseDateTime(line.createDate);
  return !created || now - *created > std::chrono::hours(24);
}

// The answer applies to the lines sent in its batch, found by serial: other
// batches may have removed lines or added new ones meanwhile.
void BigDataManager::OnBatchAnswered(const std::vector<std::uint64_t>& sent, bool success) {
  try {
    std::unordered_set<std::uint64_t> ids(sent.begin(), sent.end());
    auto wasSent = [&](const BigDataFinalData& p) { return ids.contains(p.serial); };
    if (success) {
      std::erase_if(pending_, wasSent);
      SaveCache();
      return;
    }
    QORLog::Info("[BigData] batch upload failed");
    DateTime now = options().now();
    std::deque<BigDataFinalData> kept;
    for (auto& p : pending_) {
      if (wasSent(p)) {
        if (Expired(p, now) || p.times > kMaxFailures) continue;
        ++p.times;
      }
      kept.push_back(std::move(p));
    }
    pending_ = std::move(kept);
    SaveCache();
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

// Held offline events go in as lines too, so that an exit before the network
// returns loses none; in memory they stay queued.
void BigDataManager::WriteCache() {
  std::string lines = "[";
  std::size_t bytes = 0;
  for (const auto& p : pending_) bytes += p.logs.size();
  // Each line's separators grow fivefold when escaped.
  lines.reserve(bytes + pending_.size() * 200 + offlineQueue_.size() * 1000 + 2);
  for (const auto& p : pending_) AppendCacheLine(lines, p.logs, p.createDate, p.times);
  if (!offlineQueue_.empty()) {
    std::string created = FormatDateTime(options().now());
    for (auto& e : offlineQueue_) AppendCacheLine(lines, LineOf(e), created, 0);
  }
  lines += ']';
  std::string text = EncryUtil::EncryData(lines, "", EncryUtil::EntryType::AES);
  text += '\n';
  if (!engine::SafeFile::WriteAll(CachePath(), text)) QORLog::Error("[BigData] cache not saved");
}

void BigDataManager::LoadCache() {
  pending_.clear();
  const std::string path = CachePath();
  std::string text;
  if (!engine::SafeFile::ReadAll(path, text)) return;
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
    const std::string kept = engine::SafeFile::FreeNumberedPath(path + std::string(kUnreadableSuffix));
    QORLog::Error("[BigData] cache unreadable; kept beside as " + kept + ", starting with no pending lines");
    engine::SafeFile::WriteAll(kept, text);
    return;
  }
  if (loaded.size() > kPendingCap) {
    QORLog::LogWarning("[BigData] cache holds more lines than kept; the oldest are dropped");
    loaded.erase(loaded.begin(), loaded.end() - static_cast<std::ptrdiff_t>(kPendingCap));
  }
  pending_ = std::move(loaded);
}

void BigDataManager::UploadUserInfo(const std::string& userId) {
  if (NoDeviceIds()) return;
  BigData data;
  data.tableName = std::string(kProfileTable);
  data.versioncode = kProfileVersionCode;
  data.logContent = BigDataUserInfo::Make(options().now()).ToLine();
  auto answered = [weak = weak_from_this(), userId](bool success) {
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
    answered(false);
  }
}

}  // namespace QOR

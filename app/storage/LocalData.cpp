/*
 * Reads and writes the player's saved values, giving a usable default where an entry is missing or
 * cannot be decoded. Most values pass through PrefsStore, whose decoding errors are logged and
 * turned into the fallback; the two daily ad counters use PlayerPrefs directly. Daily counters
 * keep their day beside the count, and reading one from another day resets it. They share one
 * clock, so that they agree on when a day ends.
 */
#include "app/storage/LocalData.h"

#include <optional>

#include "app/storage/PrefsStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/config/GameConfigs.h"
#include "sdk/ServerTimeMgr.h"
#include "sdk/util/DailyCount.h"

namespace zemora {
namespace {

// Read in place of a daily counter that has no entry yet.
constexpr const char* kZeroCounter = "0|0";

engine::PerEngine<std::function<QOR::DateTime()>> held_clock;
std::function<QOR::DateTime()>& device_clock = *held_clock;

// Server time wins once it is known, a zero timestamp meaning that it is not. Until then the day
// comes from the replaceable device clock, or from local time when none is set, so the current day
// may shift when server time arrives.
QOR::DateTime CounterClock() {
  if (QOR::ServerTimeMgr::GetRealTimeStamp() != 0) return QOR::ServerTimeMgr::GetRealDateTime();
  return device_clock ? device_clock() : QOR::LocalNow();
}

// C#'s unchecked int arithmetic: wraps instead of overflowing.
int WrappingAdd(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }

void ReportUnreadable(const PrefsStoreError& e) {
  engine::Log::Error(std::string("LocalData: ") + e.what() + "; the default is used");
}

// The stored value, or the default when the entry cannot be decoded.
template <class T, class Read>
T ReadOr(T fallback, Read read) {
  // Only decoding errors are absorbed; other exceptions pass on to the caller. The bad entry stays
  // in the store untouched.
  try {
    return read();
  } catch (const PrefsStoreError& e) {
    ReportUnreadable(e);
    return fallback;
  }
}

// A stored counter that cannot be decoded is replaced only by a write.
std::optional<std::string> ReadEncodedCounter(const std::string& key) {
  // An absent entry gives the zero counter, while nullopt marks one that exists but cannot be
  // read, so callers can avoid overwriting it on a mere read.
  try {
    return PrefsStore::GetEncodedString(key, kZeroCounter);
  } catch (const PrefsStoreError& e) {
    ReportUnreadable(e);
    return std::nullopt;
  }
}

int GetPlainCounter(const char* key) {
  const QOR::DailyCount today(CounterClock());
  if (auto count = today.CountIn(engine::PlayerPrefs::GetString(key, kZeroCounter))) return *count;
  // The entry belongs to another day, so this read also writes: the counter restarts at 0 under
  // today's stamp.
  engine::PlayerPrefs::SetString(key, today.Entry(0));
  return 0;
}

void SetPlainCounter(const char* key, int value) {
  const QOR::DailyCount today(CounterClock());
  // The value counts only if the entry is already today's; otherwise the day starts at 1. With
  // today's entry at 3, setting 4 stores 4; with yesterday's at 7, setting 8 stores 1. A read
  // earlier on the new day has already restamped the entry, and then the value is taken as given.
  bool same_day = today.CountIn(engine::PlayerPrefs::GetString(key, kZeroCounter)).has_value();
  engine::PlayerPrefs::SetString(key, today.Entry(same_day ? value : 1));
}

// The enum name is part of the stored key, so renaming a prop would lose sight of its saved count.
std::string PropKey(PropType prop) { return PrefKeys::PropCount + EnumName(prop); }

int InitialPropCount(PropType prop) {
  // Here -1 means no count set, the same value that GetPropCount takes for a missing entry.
  if (prop != PropType::Refresh) return -1;
  if (GameConfigs::IsLoaded()) return GameConfigs::gameCommonConfig().propConfig.initialCount;
  engine::Log::Error("LocalData: the game configuration is not loaded; no initial prop count for Refresh");
  // Returning -1 leaves Refresh unset, so a read after the configuration has loaded still gets the
  // real initial count.
  return -1;
}

int GetInt(const char* key) {
  return ReadOr(0, [&] { return PrefsStore::GetEncodedInt(key, 0); });
}

bool GetBool(const char* key, bool fallback) {
  return ReadOr(fallback, [&] { return PrefsStore::GetEncodedBool(key, fallback); });
}

}  // namespace

// Uses the counters' clock, so the text names the same day they count in.
std::string LocalData::TodayDateText() { return QOR::DailyCount(CounterClock()).Stamp(); }

// An empty function brings back local time. Server time, once known, still goes first.
void LocalData::SetDeviceClock(std::function<QOR::DateTime()> clock) { device_clock = std::move(clock); }

int LocalData::GetTodayClickCount(const std::string& name) {
  std::string key = PrefKeys::TodayClick + name;
  auto counter = ReadEncodedCounter(key);
  // Returns without writing, unlike the reset for an old day below.
  if (!counter) return 0;
  const QOR::DailyCount today(CounterClock());
  if (auto count = today.CountIn(*counter)) return *count;
  PrefsStore::SetEncodedString(key, today.Entry(0));
  return 0;
}

void LocalData::IncrementTodayClickCount(const std::string& name) {
  std::string key = PrefKeys::TodayClick + name;
  const QOR::DailyCount today(CounterClock());
  auto counter = ReadEncodedCounter(key);
  auto count = counter ? today.CountIn(*counter) : std::nullopt;
  // Today's 4 becomes 5. An old, absent or unreadable entry gives 1, and here the unreadable one
  // is replaced.
  PrefsStore::SetEncodedString(key, today.Entry(count ? WrappingAdd(*count, 1) : 1));
}

int LocalData::GetTodayInsAdCount() { return GetPlainCounter(PrefKeys::TodayInsAdCount); }
void LocalData::SetTodayInsAdCount(int value) { SetPlainCounter(PrefKeys::TodayInsAdCount, value); }
int LocalData::GetTodayVideoAdCount() { return GetPlainCounter(PrefKeys::TodayVideoAdCount); }
void LocalData::SetTodayVideoAdCount(int value) { SetPlainCounter(PrefKeys::TodayVideoAdCount, value); }

QOR::DateTime LocalData::GetLastPlayAdTime() {
  // With no ad played yet, or an unreadable entry, the result is kMinDateTime, so callers
  // comparing times see a moment far in the past.
  return ReadOr(kMinDateTime, [] { return PrefsStore::GetDateTime(PrefKeys::LastPlayAdTime, kMinDateTime); });
}
void LocalData::SetLastPlayAdTime(QOR::DateTime value) { PrefsStore::SetDateTime(PrefKeys::LastPlayAdTime, value); }

std::vector<SavedPiece> LocalData::LoadGameLayout() {
  // An unreadable layout gives no pieces, the same result as no saved layout.
  return ReadOr(std::vector<SavedPiece>{},
                [] { return PrefsStore::LoadObject<std::vector<SavedPiece>>(PrefKeys::GameLayoutData, {}); });
}
void LocalData::SaveGameLayout(const std::vector<SavedPiece>& pieces) {
  PrefsStore::SaveObjectAtCommit(PrefKeys::GameLayoutData, pieces);  // every merge saves the board
}

int LocalData::GetPropCount(PropType prop) {
  std::string key = PropKey(prop);
  int count = 0;
  try {
    count = PrefsStore::GetEncodedInt(key, -1);
  } catch (const PrefsStoreError& e) {
    ReportUnreadable(e);
    // The initial count is returned but not stored, so an undecodable entry is not overwritten by
    // a read.
    return InitialPropCount(prop);
  }
  if (count != -1) return count;
  count = InitialPropCount(prop);
  // Stored on the first read, so a later change of the configured initial count does not alter a
  // player's saved one.
  PrefsStore::SetEncodedInt(key, count);
  return count;
}
void LocalData::SetPropCount(PropType prop, int count) { PrefsStore::SetEncodedInt(PropKey(prop), count); }
// Going through GetPropCount makes a first change start from the initial count: if Refresh starts
// at 3, adding 2 stores 5.
void LocalData::AddPropCount(PropType prop, int delta) { SetPropCount(prop, WrappingAdd(GetPropCount(prop), delta)); }

// The plain numbers from here on carry no day stamp: they read 0 until written and run on across
// days.
int LocalData::GetWatermelonNumber() { return GetInt(PrefKeys::WatermelonNumber); }
void LocalData::SetWatermelonNumber(int value) { PrefsStore::SetEncodedInt(PrefKeys::WatermelonNumber, value); }
int LocalData::GetChestProgress() { return GetInt(PrefKeys::ChestProgress); }
void LocalData::SetChestProgress(int value) { PrefsStore::SetEncodedInt(PrefKeys::ChestProgress, value); }
int LocalData::GetChestIdx() { return GetInt(PrefKeys::ChestIdx); }
void LocalData::SetChestIdx(int value) { PrefsStore::SetEncodedInt(PrefKeys::ChestIdx, value); }
int LocalData::GetAdInsFree() { return GetInt(PrefKeys::AdInsFree); }
void LocalData::SetAdInsFree(int value) { PrefsStore::SetEncodedInt(PrefKeys::AdInsFree, value); }
int LocalData::GetComboAdVideoFree() { return GetInt(PrefKeys::ComboAdVideoFree); }
void LocalData::SetComboAdVideoFree(int value) { PrefsStore::SetEncodedInt(PrefKeys::ComboAdVideoFree, value); }
int LocalData::GetChestAdVideoFree() { return GetInt(PrefKeys::ChestAdVideoFree); }
void LocalData::SetChestAdVideoFree(int value) { PrefsStore::SetEncodedInt(PrefKeys::ChestAdVideoFree, value); }
int LocalData::GetMaxBallAdVideoFree() { return GetInt(PrefKeys::MaxBallAdVideoFree); }
void LocalData::SetMaxBallAdVideoFree(int value) { PrefsStore::SetEncodedInt(PrefKeys::MaxBallAdVideoFree, value); }
int LocalData::GetTotalAdCount() { return GetInt(PrefKeys::TotalAdCount); }
void LocalData::SetTotalAdCount(int value) { PrefsStore::SetEncodedInt(PrefKeys::TotalAdCount, value); }
int LocalData::GetInsAdCount() { return GetInt(PrefKeys::InsAdCount); }
void LocalData::SetInsAdCount(int value) { PrefsStore::SetEncodedInt(PrefKeys::InsAdCount, value); }
int LocalData::GetVideoAdCount() { return GetInt(PrefKeys::VideoAdCount); }
void LocalData::SetVideoAdCount(int value) { PrefsStore::SetEncodedInt(PrefKeys::VideoAdCount, value); }

// The fallback answers for both a missing and an unreadable entry, so these switches read true
// until false is stored.
bool LocalData::GetRateUs() { return GetBool(PrefKeys::RateUs, true); }
void LocalData::SetRateUs(bool value) { PrefsStore::SetEncodedBool(PrefKeys::RateUs, value); }
bool LocalData::GetMusicOn() { return GetBool(PrefKeys::Music, true); }
void LocalData::SetMusicOn(bool value) { PrefsStore::SetEncodedBool(PrefKeys::Music, value); }
bool LocalData::GetSoundEffectsOn() { return GetBool(PrefKeys::SoundEffects, true); }
void LocalData::SetSoundEffectsOn(bool value) { PrefsStore::SetEncodedBool(PrefKeys::SoundEffects, value); }
// Unlike music and sound, vibration is off until it is switched on.
bool LocalData::GetVibrateOn() { return GetBool(PrefKeys::Vibrate, false); }
void LocalData::SetVibrateOn(bool value) { PrefsStore::SetEncodedBool(PrefKeys::Vibrate, value); }
bool LocalData::GetGuideGame() { return GetBool(PrefKeys::Guide_Game, true); }
void LocalData::SetGuideGame(bool value) { PrefsStore::SetEncodedBool(PrefKeys::Guide_Game, value); }
bool LocalData::GetGuideWithdraw() { return GetBool(PrefKeys::Guide_Withdraw, true); }
void LocalData::SetGuideWithdraw(bool value) { PrefsStore::SetEncodedBool(PrefKeys::Guide_Withdraw, value); }
bool LocalData::GetGuideWithdraw1() { return GetBool(PrefKeys::Guide_Withdraw1, true); }
void LocalData::SetGuideWithdraw1(bool value) { PrefsStore::SetEncodedBool(PrefKeys::Guide_Withdraw1, value); }
void LocalData::SetGuideFillAccount(bool value) { PrefsStore::SetEncodedBool(PrefKeys::Guide_FillAccount, value); }

}  // namespace zemora

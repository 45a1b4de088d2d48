#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/storage/LocalData.h"
#include "app/storage/PrefsStore.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/config/GameConfigs.h"
#include "sdk/ServerTimeMgr.h"
#include "sdk/http/api/NetConfigMgr.h"
#include "tests/app/PrefsTestSupport.h"

using engine::PlayerPrefs;
using zemora::LocalData;
using zemora::PrefsCipher;
using zemora::PrefsStore;
using zemora::PropType;
using namespace std::chrono;

namespace prefs_test {
namespace {

constexpr QOR::DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return QOR::DateTime{sys_days{year{y} / mo / d}} + hours{h} + minutes{mi} + seconds{s};
}

constexpr const char* kMay1 = "05/01/2024 00:00:00";
constexpr const char* kMay2 = "05/02/2024 00:00:00";

// Daily counters on a device clock the test sets; the server clock stays
// unsynchronised unless a test sets it.
class LocalDataTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    UseDeviceTime(At(2024, 5, 1, 10, 0, 0));
  }
  void UseDeviceTime(QOR::DateTime now) {
    device_now_ = now;
    LocalData::SetDeviceClock([this] { return device_now_; });
  }
  // Each reads or writes the settings as committed.
  static std::string EncodedText(const std::string& key) {
    PlayerPrefs::Save();
    return PrefsCipher::DecryptString(PlayerPrefs::GetString(PrefsStore::EncodedName(key), "").substr(1));
  }
  static void StoreRaw(const std::string& key, const std::string& value) {
    PlayerPrefs::Save();
    PlayerPrefs::SetString(PrefsStore::EncodedName(key), value);
  }
  static std::string StoredRaw(const std::string& key) {
    PlayerPrefs::Save();
    return PlayerPrefs::GetString(PrefsStore::EncodedName(key), "");
  }
  // The game configuration loaded from a served "gameCommon" module.
  static void LoadInitialPropCount(int count) {
    QOR::NetConfigMgr::modules()["gameCommon"] = R"({"propConfig":{"initialCount":)" + std::to_string(count) + "}}";
    QOR::NetConfigMgr::loaded() = true;
    zemora::GameConfigs::LoadGameConfig();
  }

  QOR::DateTime device_now_;
};

TEST_F(LocalDataTest, AFreshStoreReadsTheDefaults) {
  EXPECT_TRUE(LocalData::GetMusicOn());
  EXPECT_TRUE(LocalData::GetSoundEffectsOn());
  EXPECT_FALSE(LocalData::GetVibrateOn());
  EXPECT_TRUE(LocalData::GetRateUs());
  EXPECT_TRUE(LocalData::GetGuideGame());
  EXPECT_TRUE(LocalData::GetGuideWithdraw());
  EXPECT_TRUE(LocalData::GetGuideWithdraw1());
  const std::pair<const char*, int (*)()> ints[] = {
      {"WatermelonNumber", LocalData::GetWatermelonNumber},
      {"ChestProgress", LocalData::GetChestProgress},
      {"ChestIdx", LocalData::GetChestIdx},
      {"AdInsFree", LocalData::GetAdInsFree},
      {"ComboAdVideoFree", LocalData::GetComboAdVideoFree},
      {"ChestAdVideoFree", LocalData::GetChestAdVideoFree},
      {"MaxBallAdVideoFree", LocalData::GetMaxBallAdVideoFree},
      {"TotalAdCount", LocalData::GetTotalAdCount},
      {"InsAdCount", LocalData::GetInsAdCount},
      {"VideoAdCount", LocalData::GetVideoAdCount},
      {"TodayInsAdCount", LocalData::GetTodayInsAdCount},
      {"TodayVideoAdCount", LocalData::GetTodayVideoAdCount},
  };
  for (const auto& [name, get] : ints) EXPECT_EQ(get(), 0) << name;
  EXPECT_TRUE(LocalData::LoadGameLayout().empty());
  EXPECT_EQ(LocalData::GetLastPlayAdTime(), zemora::kMinDateTime);
}

TEST_F(LocalDataTest, EachValueLivesUnderItsKey) {
  using Set = void (*)(int);
  using Get = int (*)();
  const std::tuple<const char*, Set, Get> ints[] = {
      {"WatermelonNumber", LocalData::SetWatermelonNumber, LocalData::GetWatermelonNumber},
      {"ChestProgress", LocalData::SetChestProgress, LocalData::GetChestProgress},
      {"ChestIdx", LocalData::SetChestIdx, LocalData::GetChestIdx},
      {"AdInsFree", LocalData::SetAdInsFree, LocalData::GetAdInsFree},
      {"ComboAdVideoFree", LocalData::SetComboAdVideoFree, LocalData::GetComboAdVideoFree},
      {"ChestAdVideoFree", LocalData::SetChestAdVideoFree, LocalData::GetChestAdVideoFree},
      {"MaxBallAdVideoFree", LocalData::SetMaxBallAdVideoFree, LocalData::GetMaxBallAdVideoFree},
      {"TotalAdCount", LocalData::SetTotalAdCount, LocalData::GetTotalAdCount},
      {"InsAdCount", LocalData::SetInsAdCount, LocalData::GetInsAdCount},
      {"VideoAdCount", LocalData::SetVideoAdCount, LocalData::GetVideoAdCount},
  };
  int value = 11;
  for (const auto& [key, set, get] : ints) {
    set(++value);
    EXPECT_EQ(PrefsStore::GetEncodedInt(key, -1), value) << key;
    EXPECT_EQ(get(), value) << key;
  }
  using SetBool = void (*)(bool);
  using GetBool = bool (*)();
  const std::tuple<const char*, SetBool, GetBool, bool> bools[] = {
      {"RateUs", LocalData::SetRateUs, LocalData::GetRateUs, true},
      {"Music", LocalData::SetMusicOn, LocalData::GetMusicOn, true},
      {"SoundEffects", LocalData::SetSoundEffectsOn, LocalData::GetSoundEffectsOn, true},
      {"Vibrate", LocalData::SetVibrateOn, LocalData::GetVibrateOn, false},
      {"Guide_Game", LocalData::SetGuideGame, LocalData::GetGuideGame, true},
      {"Guide_Withdraw", LocalData::SetGuideWithdraw, LocalData::GetGuideWithdraw, true},
      {"Guide_Withdraw1", LocalData::SetGuideWithdraw1, LocalData::GetGuideWithdraw1, true},
  };
  for (const auto& [key, set, get, fallback] : bools) {
    set(!fallback);
    EXPECT_EQ(StoredRaw(key)[0], '3') << key;
    EXPECT_EQ(get(), !fallback) << key;
  }
  LocalData::SetGuideFillAccount(true);
  EXPECT_TRUE(PrefsStore::GetEncodedBool("Guide_FillAccount", false));

  LocalData::SetLastPlayAdTime(At(2024, 5, 1, 9, 30, 0));
  EXPECT_EQ(EncodedText("LastPlayAdTime"), "2024-05-01T09:30:00.0000000");
  EXPECT_EQ(LocalData::GetLastPlayAdTime(), At(2024, 5, 1, 9, 30, 0));

  std::vector<zemora::SavedPiece> board = {{{1.5f, 2, 0}, 3}};
  LocalData::SaveGameLayout(board);
  EXPECT_EQ(EncodedText("GameLayoutData"), R"([{"position":{"x":1.5,"y":2.0,"z":0.0},"level":3}])");
  EXPECT_EQ(LocalData::LoadGameLayout(), board);
}

TEST_F(LocalDataTest, ClickCountsRestartEachDeviceDay) {
  EXPECT_EQ(LocalData::TodayDateText(), kMay1);
  EXPECT_EQ(LocalData::GetTodayClickCount("wheel"), 0);
  EXPECT_EQ(EncodedText("TodayClick_wheel"), std::string(kMay1) + "|0");
  LocalData::IncrementTodayClickCount("wheel");
  LocalData::IncrementTodayClickCount("wheel");
  EXPECT_EQ(LocalData::GetTodayClickCount("wheel"), 2);
  EXPECT_EQ(LocalData::GetTodayClickCount("slot"), 0);

  UseDeviceTime(At(2024, 5, 2, 0, 0, 1));
  EXPECT_EQ(LocalData::GetTodayClickCount("wheel"), 0);
  EXPECT_EQ(EncodedText("TodayClick_wheel"), std::string(kMay2) + "|0");
  LocalData::IncrementTodayClickCount("slot");
  EXPECT_EQ(EncodedText("TodayClick_slot"), std::string(kMay2) + "|1");
}

TEST_F(LocalDataTest, ACountMadeBeforeTheServerClockIsKeptAfterIt) {
  LocalData::IncrementTodayClickCount("wheel");
  LocalData::SetTodayVideoAdCount(LocalData::GetTodayVideoAdCount() + 1);

  QOR::ServerTimeMgr::SetServerTime("2024-05-01 23:59:58");
  UseDeviceTime(At(1999, 1, 1, 0, 0, 0));  // the device clock no longer counts
  EXPECT_EQ(LocalData::GetTodayClickCount("wheel"), 1);
  EXPECT_EQ(LocalData::GetTodayVideoAdCount(), 1);

  engine().StepSeconds(2.5f);
  EXPECT_EQ(LocalData::TodayDateText(), kMay2);
  EXPECT_EQ(LocalData::GetTodayClickCount("wheel"), 0);
  EXPECT_EQ(LocalData::GetTodayVideoAdCount(), 0);
}

TEST_F(LocalDataTest, PlainCountersAreUnencryptedAndRestartAtOneOnANewDay) {
  PlayerPrefs::SetString("TodayVideoAdCount", "04/30/2024 00:00:00|7");
  EXPECT_EQ(LocalData::GetTodayVideoAdCount(), 0);
  EXPECT_EQ(PlayerPrefs::GetString("TodayVideoAdCount", ""), std::string(kMay1) + "|0");

  PlayerPrefs::SetString("TodayVideoAdCount", "04/30/2024 00:00:00|7");
  LocalData::SetTodayVideoAdCount(8);
  EXPECT_EQ(PlayerPrefs::GetString("TodayVideoAdCount", ""), std::string(kMay1) + "|1");
  LocalData::SetTodayVideoAdCount(8);
  EXPECT_EQ(PlayerPrefs::GetString("TodayVideoAdCount", ""), std::string(kMay1) + "|8");
  EXPECT_EQ(LocalData::GetTodayVideoAdCount(), 8);

  LocalData::SetTodayInsAdCount(5);
  LocalData::SetTodayInsAdCount(5);
  EXPECT_EQ(PlayerPrefs::GetString("TodayInsAdCount", ""), std::string(kMay1) + "|5");
  EXPECT_EQ(LocalData::GetTodayInsAdCount(), 5);
}

TEST_F(LocalDataTest, ACounterThatIsNoCountReadsAsNoEntry) {
  const std::string today = kMay1;
  for (const std::string& stored : {today + "|x", today + "|", today, std::string("garbage"), today + " |3"}) {
    PlayerPrefs::SetString("TodayInsAdCount", stored);
    EXPECT_EQ(LocalData::GetTodayInsAdCount(), 0) << stored;
    EXPECT_EQ(PlayerPrefs::GetString("TodayInsAdCount", ""), today + "|0") << stored;

    PrefsStore::SetEncodedString("TodayClick_wheel", stored);
    LocalData::IncrementTodayClickCount("wheel");
    EXPECT_EQ(EncodedText("TodayClick_wheel"), today + "|1") << stored;
  }
}

TEST_F(LocalDataTest, AnUndecodableEntryReadsAsTheDefaultAndStaysUntilWritten) {
  const std::string corrupt = "3AAAA";
  StoreRaw("Music", corrupt);
  StoreRaw("WatermelonNumber", corrupt);
  StoreRaw("GameLayoutData", corrupt);
  StoreRaw("LastPlayAdTime", corrupt);
  StoreRaw("TodayClick_wheel", corrupt);
  engine::LogCapture log;

  EXPECT_TRUE(LocalData::GetMusicOn());
  EXPECT_EQ(LocalData::GetWatermelonNumber(), 0);
  EXPECT_TRUE(LocalData::LoadGameLayout().empty());
  EXPECT_EQ(LocalData::GetLastPlayAdTime(), zemora::kMinDateTime);
  EXPECT_EQ(LocalData::GetTodayClickCount("wheel"), 0);
  for (const char* key : {"Music", "WatermelonNumber", "GameLayoutData", "LastPlayAdTime", "TodayClick_wheel"}) {
    EXPECT_EQ(StoredRaw(key), corrupt) << key;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("\"") + key + "\"")) << key;
  }

  LocalData::SetMusicOn(false);
  EXPECT_FALSE(LocalData::GetMusicOn());
  LocalData::IncrementTodayClickCount("wheel");
  EXPECT_EQ(LocalData::GetTodayClickCount("wheel"), 1);
}

TEST_F(LocalDataTest, PropCountsStartFromTheConfiguredCount) {
  LoadInitialPropCount(3);
  EXPECT_EQ(LocalData::GetPropCount(PropType::Refresh), 3);
  EXPECT_EQ(PrefsStore::GetEncodedInt("PropCount_Refresh", 0), 3);
  LoadInitialPropCount(9);
  EXPECT_EQ(LocalData::GetPropCount(PropType::Refresh), 3);
  LocalData::AddPropCount(PropType::Refresh, -1);
  EXPECT_EQ(LocalData::GetPropCount(PropType::Refresh), 2);
  LocalData::SetPropCount(PropType::Refresh, 0);
  EXPECT_EQ(LocalData::GetPropCount(PropType::Refresh), 0);
}

TEST_F(LocalDataTest, WithoutTheConfigurationAPropCountIsMinusOneAndAnError) {
  engine::LogCapture log;
  EXPECT_EQ(LocalData::GetPropCount(PropType::Refresh), -1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "initial prop count"));

  LoadInitialPropCount(4);
  EXPECT_EQ(LocalData::GetPropCount(PropType::Refresh), 4);
  StoreRaw("PropCount_Refresh", "1AAAA");
  EXPECT_EQ(LocalData::GetPropCount(PropType::Refresh), 4);
  EXPECT_EQ(StoredRaw("PropCount_Refresh"), "1AAAA");
}

}  // namespace
}  // namespace prefs_test

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/board/PropType.h"
#include "game/board/SavedPiece.h"
#include "sdk/util/DateTime.h"

namespace zemora {

// The game's own settings keys.
struct PrefKeys {
  static constexpr const char* TodayClick = "TodayClick_";  // + H5 entrance item name
  static constexpr const char* LastPlayAdTime = "LastPlayAdTime";
  static constexpr const char* RateUs = "RateUs";
  static constexpr const char* GameLayoutData = "GameLayoutData";
  static constexpr const char* WatermelonNumber = "WatermelonNumber";
  static constexpr const char* ChestProgress = "ChestProgress";
  static constexpr const char* ChestIdx = "ChestIdx";
  static constexpr const char* PropCount = "PropCount_";  // + prop name
  static constexpr const char* AdInsFree = "AdInsFree";
  static constexpr const char* ComboAdVideoFree = "ComboAdVideoFree";
  static constexpr const char* ChestAdVideoFree = "ChestAdVideoFree";
  static constexpr const char* MaxBallAdVideoFree = "MaxBallAdVideoFree";
  static constexpr const char* TotalAdCount = "TotalAdCount";
  static constexpr const char* InsAdCount = "InsAdCount";
  static constexpr const char* VideoAdCount = "VideoAdCount";
  static constexpr const char* TodayInsAdCount = "TodayInsAdCount";
  static constexpr const char* TodayVideoAdCount = "TodayVideoAdCount";
  static constexpr const char* Music = "Music";
  static constexpr const char* SoundEffects = "SoundEffects";
  static constexpr const char* Vibrate = "Vibrate";
  static constexpr const char* Guide_Game = "Guide_Game";
  static constexpr const char* Guide_Withdraw = "Guide_Withdraw";
  static constexpr const char* Guide_Withdraw1 = "Guide_Withdraw1";
  static constexpr const char* Guide_FillAccount = "Guide_FillAccount";
  static constexpr const char* IsVerificationCode = "IsVerificationCode";
};

// The game's persisted values by name, over PrefsStore. A getter returns the
// key's default when nothing is stored; when the stored entry cannot be
// decoded it logs the error and returns the default, leaving the entry for
// the next write to replace.
//
// Daily counters are "<day stamp>|<count>"; the stamp is the day's midnight
// as "MM/dd/yyyy HH:mm:ss", on the server clock once it is synchronised and
// on the device's local clock before, so a count made before login is kept.
// A count that is not a number, or a text without "|", reads as no entry.
class LocalData {
 public:
  static std::string TodayDateText();
  // The device's local clock behind the day stamp before the server clock is
  // synchronised; an empty function restores QOR::LocalNow. Reset with every engine.
  static void SetDeviceClock(std::function<QOR::DateTime()> clock);

  static int GetTodayClickCount(const std::string& name);
  static void IncrementTodayClickCount(const std::string& name);
  static int GetTodayInsAdCount();
  // On a new day the count restarts at 1, whatever the value.
  static void SetTodayInsAdCount(int value);
  static int GetTodayVideoAdCount();
  static void SetTodayVideoAdCount(int value);

  static QOR::DateTime GetLastPlayAdTime();
  static void SetLastPlayAdTime(QOR::DateTime value);

  static std::vector<SavedPiece> LoadGameLayout();
  static void SaveGameLayout(const std::vector<SavedPiece>& pieces);

  // Nothing stored: the configured initial count for Refresh (-1 for other
  // props), stored and returned.
  static int GetPropCount(PropType prop);
  static void SetPropCount(PropType prop, int count);
  static void AddPropCount(PropType prop, int delta);

  static int GetWatermelonNumber();
  static void SetWatermelonNumber(int value);
  static int GetChestProgress();
  static void SetChestProgress(int value);
  static int GetChestIdx();
  static void SetChestIdx(int value);
  static int GetAdInsFree();
  static void SetAdInsFree(int value);
  static int GetComboAdVideoFree();
  static void SetComboAdVideoFree(int value);
  static int GetChestAdVideoFree();
  static void SetChestAdVideoFree(int value);
  static int GetMaxBallAdVideoFree();
  static void SetMaxBallAdVideoFree(int value);
  static int GetTotalAdCount();
  static void SetTotalAdCount(int value);
  static int GetInsAdCount();
  static void SetInsAdCount(int value);
  static int GetVideoAdCount();
  static void SetVideoAdCount(int value);

  static bool GetRateUs();
  static void SetRateUs(bool value);
  static bool GetMusicOn();
  static void SetMusicOn(bool value);
  static bool GetSoundEffectsOn();
  static void SetSoundEffectsOn(bool value);
  static bool GetVibrateOn();
  static void SetVibrateOn(bool value);
  static bool GetGuideGame();
  static void SetGuideGame(bool value);
  static bool GetGuideWithdraw();
  static void SetGuideWithdraw(bool value);
  static bool GetGuideWithdraw1();
  static void SetGuideWithdraw1(bool value);
  static void SetGuideFillAccount(bool value);
};

}  // namespace zemora

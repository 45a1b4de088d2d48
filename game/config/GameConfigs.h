#pragma once
#include "game/config/GameConfigRecords.h"

namespace zemora {

// The game's records, read once at start-up (after the SDK is ready, before
// the game scene) and held for the run. A module the server lacks or sends
// malformed is replaced by the shipped record. Reset with every engine.
class GameConfigs {
 public:
  static constexpr const char* kGameCommonModule = "gameCommon";
  static constexpr const char* kGameRewardModule = "gameReward";
  static constexpr const char* kWheelModule = "wheel";

  static void LoadGameConfig();
  static bool IsLoaded();

  // Read before LoadGameConfig, these load the records first (with a warning).
  static const GameCommonConfig& gameCommonConfig();
  static const GameRewardConfig& gameRewardConfig();
  static const WheelConfig& wheelConfig();
};

}  // namespace zemora

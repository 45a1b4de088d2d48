/*
 * Three server-tuned records are read together and handed out as const references into one shared
 * holder. An accessor goes through Held(), which fills the holder on first use, so no accessor
 * meets an empty one.
 */
#include "game/config/GameConfigs.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "game/config/ConfigRecordReader.h"

namespace zemora {
namespace {

struct Records {
  GameCommonConfig gameCommon;
  GameRewardConfig gameReward;
  WheelConfig wheel;
};

engine::PerEngine<std::optional<Records>> held_records;
std::optional<Records>& held = *held_records;

template <class T>
T ReadModule(const char* module) {
  return ReadModuleRecord<T>(module, ServedModule);
}

const Records& Held() {
  if (!held) {
    engine::Log::Warning("GameConfigs: a record was read before LoadGameConfig; loading now");
    GameConfigs::LoadGameConfig();
  }
  return *held;
}

}  // namespace

void GameConfigs::LoadGameConfig() {
  // All three reads finish before the assignment, so a read that throws leaves the former records
  // in place. Loading again replaces the vectors inside, so keep no references to their elements
  // across a load.
  held = Records{ReadModule<GameCommonConfig>(kGameCommonModule), ReadModule<GameRewardConfig>(kGameRewardModule),
                 ReadModule<WheelConfig>(kWheelModule)};
}

bool GameConfigs::IsLoaded() { return held.has_value(); }

const GameCommonConfig& GameConfigs::gameCommonConfig() { return Held().gameCommon; }
const GameRewardConfig& GameConfigs::gameRewardConfig() { return Held().gameReward; }
const WheelConfig& GameConfigs::wheelConfig() { return Held().wheel; }

}  // namespace zemora

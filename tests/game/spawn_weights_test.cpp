#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "game/config/GameConfigs.h"
#include "tests/game/GameTestSupport.h"

using zemora::GameConfigs;
using zemora::SpawnConfig;

namespace game_test {
namespace {

using SpawnWeightsTest = GameTest;

// A served weight list that cannot be read gives the whole shipped spawn
// record, as any other malformed member does, and never an empty list that
// would make every refill level 0.
TEST_F(SpawnWeightsTest, AMalformedListGivesTheShippedRecord) {
  Serve("gameCommon", "");
  GameConfigs::LoadGameConfig();
  const SpawnConfig shipped = GameConfigs::gameCommonConfig().spawnConfig;
  ASSERT_FALSE(shipped.levelWeights.empty());

  const nlohmann::json malformed[] = {"[[1,40],[2,", "weights", "[[1]]",
                                      R"({"1":40})", 40,        nlohmann::json::parse("[[1,40],[2,60]]")};
  for (const auto& weights : malformed) {
    SCOPED_TRACE(weights.dump());
    nlohmann::json common = {{"spawnConfig", {{"minCount", 9}, {"maxCount", 9}, {"weightedLevels", weights}}}};
    Serve("gameCommon", common.dump());
    engine::LogCapture log;
    GameConfigs::LoadGameConfig();
    const SpawnConfig& read = GameConfigs::gameCommonConfig().spawnConfig;
    EXPECT_EQ(read.levelWeights, shipped.levelWeights);
    EXPECT_EQ(read.minCount, shipped.minCount);
    EXPECT_EQ(read.maxCount, shipped.maxCount);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "spawnConfig is malformed"))
        << ::testing::PrintToString(log.Texts());
  }
}

}  // namespace
}  // namespace game_test

/*
 * The number of pieces in a refill and the level of each piece are decided here from a count range
 * and a weighted list. Data comes in through from_json, and Validated() makes the copy that the
 * two draws expect. NextSpawnCount also depends on a stored refill counter, while PickWeighted
 * uses the list alone.
 */
#include "game/config/SpawnConfig.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/storage/PrefsStore.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/PieceLevel.h"

namespace zemora {
namespace {

int ReadSpawnTime() {
  try {
    return PrefsStore::GetEncodedInt(SpawnConfig::kSpawnTimeKey, 0);
  } catch (const PrefsStoreError& e) {
    // An unreadable counter reads as 0, so the fixed refills start over rather than the refill
    // failing.
    engine::Log::Error(std::string("SpawnConfig: ") + e.what() + "; the default is used");
    return 0;
  }
}

int ClampCount(int count, const char* what) {
  int clamped = std::clamp(count, 0, SpawnConfig::kMaxRefillCount);
  if (clamped != count) {
    engine::Log::Warning(std::string("SpawnConfig: ") + what + " " + std::to_string(count) + " taken as " +
                         std::to_string(clamped));
  }
  return clamped;
}

}  // namespace

void SpawnConfig::SetLevelWeightsText(const std::string& text) {
  levelWeights = nlohmann::json::parse(text).get<std::vector<std::array<int, 2>>>();
}

SpawnConfig SpawnConfig::Validated() const {
  SpawnConfig out;
  out.minCount = ClampCount(minCount, "minimum count");
  out.maxCount = ClampCount(maxCount, "maximum count");
  // Compared after clamping, so the swapped pair stays in range: 250 and 30 become 200 and 30,
  // then 30 and 200.
  if (out.minCount > out.maxCount) {
    engine::Log::Warning("SpawnConfig: minimum " + std::to_string(out.minCount) + " above maximum " +
                         std::to_string(out.maxCount) + "; swapped");
    std::swap(out.minCount, out.maxCount);
  }
  for (const auto& entry : levelWeights) {
    if (IsBoardLevel(entry[0])) {
      out.levelWeights.push_back(entry);
    } else {
      engine::Log::Warning("SpawnConfig: level " + std::to_string(entry[0]) + " has no board piece; skipped");
    }
  }
  return out;
}

int SpawnConfig::NextSpawnCount() const {
  int spawnTime = ReadSpawnTime();
  // Stored 0 and 1 give the fixed count and store 1 and 2; from 2 on the count is drawn. The draw
  // excludes its upper end, hence maxCount + 1.
  if (spawnTime > kFixedRefills - 1) return engine::Random::Range(minCount, maxCount + 1);
  PrefsStore::SetEncodedInt(kSpawnTimeKey, spawnTime + 1);
  return kFixedRefillCount;
}

int SpawnConfig::PickWeighted() const {
  long long total = 0;
  for (const auto& entry : levelWeights) total += entry[1];
  // Past int range the draw could not be made; no weight at all has nothing to draw.
  if (total <= 0 || total > INT32_MAX) return 0;
  int r = engine::Random::Range(0, static_cast<int>(total));
  for (const auto& entry : levelWeights) {
    r -= entry[1];
    // With weights 60, 30 and 10, r runs from 0 to 99: 0 to 60 pick the first entry, 61 to 90 the
    // second, 91 to 99 the third. As r is below the total, the loop finds an entry before it ends.
    if (r <= 0) return entry[0];
  }
  return 0;
}

void from_json(const nlohmann::json& in, SpawnConfig& config) {
  config.minCount = engine::FieldValue(in, "minCount", config.minCount);
  config.maxCount = engine::FieldValue(in, "maxCount", config.maxCount);
  if (auto it = in.find("weightedLevels"); it != in.end() && !it->is_null()) {
    config.SetLevelWeightsText(it->get<std::string>());
  }
}

// The list is written as JSON text inside the JSON, the form from_json expects; a plain array
// there would throw on reading.
void to_json(nlohmann::json& out, const SpawnConfig& config) {
  out = {{"minCount", config.minCount},
         {"maxCount", config.maxCount},
         {"weightedLevels", nlohmann::json(config.levelWeights).dump()}};
}

}  // namespace zemora

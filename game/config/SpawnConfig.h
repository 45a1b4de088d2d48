#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zemora {

// How the board refills: a count range and a weighted level list, as the
// server's game-common record holds them. The list arrives as JSON text
// ("[[0,60],[1,30],[2,10]]") in "weightedLevels".
struct SpawnConfig {
  static constexpr const char* kSpawnTimeKey = "SpawnTime";
  // The first refills of an installation drop a fixed count.
  static constexpr int kFixedRefills = 2;
  static constexpr int kFixedRefillCount = 50;
  // One refill never drops more, whatever the server says.
  static constexpr int kMaxRefillCount = 200;

  int minCount = 0;
  int maxCount = 0;
  std::vector<std::array<int, 2>> levelWeights;  // [level, weight] in configuration order

  // Parses the text form of levelWeights; malformed text throws and leaves
  // the list as it was, so that the record reader keeps the shipped one.
  void SetLevelWeightsText(const std::string& text);

  // A copy safe to draw from: the range ordered, within 0..kMaxRefillCount,
  // and only entries of levels a board may hold. Logs what it changed.
  SpawnConfig Validated() const;

  // "SpawnTime" at most 1: counts it up and answers kFixedRefillCount; after
  // that a uniform draw in [minCount, maxCount], both ends included.
  int NextSpawnCount() const;
  // r uniform in [0, total); the first entry at which r - (weights so far)
  // reaches 0 or below. So the first entry gets one draw more than its
  // weight and the last one fewer, as the tuned server values expect.
  // Level 0 when the weights do not add up to anything.
  int PickWeighted() const;
};

void from_json(const nlohmann::json& in, SpawnConfig& config);
void to_json(nlohmann::json& out, const SpawnConfig& config);

}  // namespace zemora

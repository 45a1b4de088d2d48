#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/config/RewardTier.h"
#include "game/config/SpawnConfig.h"

namespace zemora {

// The server-tuned records of the game. Reading one (from_json) lays the
// present members over the record's current values, so a record read over
// the shipped one keeps the shipped values of members the server leaves
// out. A member of the wrong type throws; a nested record that throws keeps
// its current (shipped) value, with a log. Values outside their safe range
// are brought into it, with a log.

struct PropConfig {
  int initialCount = 0;
  int perVideoCount = 0;
};

struct RateUsConfig {
  int cashThreshold = 0;
};

struct GameCommonConfig {
  SpawnConfig spawnConfig;
  PropConfig propConfig;
  RateUsConfig rateUsConfig;
};

struct TieredRewardConfig {
  std::vector<RewardTier> tiers;
  double GetReward() const;
};

struct MaxBallRewardConfig {
  std::vector<RewardTier> tiers;
  int multiplier = 1;  // at least 1
  int freeClaims = 0;
  bool insOnClose = false;
  double GetReward() const;
};

struct ComboThreshold {
  double cashThreshold = RewardTier::kUnbounded;
  int minCombo = 1;  // at least 1
};

struct ComboRewardConfig {
  std::vector<RewardTier> tiers;
  int multiplier = 1;
  int freeClaims = 0;
  bool insOnClose = false;
  std::vector<ComboThreshold> comboThresholds;
  double cooldown = 0;  // seconds of game time, never negative
  double GetReward() const;
  // The smallest combo that earns the popup at the current cash balance: the
  // first threshold above the balance (or unbounded), else the last one. No
  // thresholds: no combo earns it.
  int GetMinCombo() const;
};

struct ChestRewardConfig {
  std::vector<RewardTier> tiers;
  int target = 1;  // merge-step points, at least 1
  float multiplier = 1;
  int freeClaims = 0;
  bool insOnClose = false;
  double GetReward() const;
};

struct InterstitialThrottleRule {
  int interval = 0;  // seconds
  int freeCount = 0;
};

struct GameRewardConfig {
  TieredRewardConfig mergeReward;
  MaxBallRewardConfig maxBallReward;
  ComboRewardConfig comboReward;
  ChestRewardConfig chestReward;
  InterstitialThrottleRule interstitialRule;
};

struct WheelSlot {
  int index = 0;
  int weight = 0;
  int value = 0;
};

struct WheelConfig {
  // Encrypted int: how many presets have been used.
  static constexpr const char* kPresetIndexKey = "WheelPresetRewardsIdx";

  std::vector<WheelSlot> slots;
  std::vector<int> presetIndices;
  // The slot position of the next spin among the first `usable` slots: the
  // next preset while any is left (each is used up, even one out of range,
  // which falls to the draw), else a weighted draw; -1 when usable is 0.
  int PickRewardIndex(int usable) const;
  // The first of the first `usable` slots after whose weight the draw r is
  // used up; 0 when they end first.
  int WeightedIndex(int r, int usable) const;
  // The write-only text member: a JSON array of integers; other text throws.
  void set_presetIndicesJson(const std::string& text);
};

void from_json(const nlohmann::json& j, RewardTier& r);
void from_json(const nlohmann::json& j, PropConfig& r);
void from_json(const nlohmann::json& j, RateUsConfig& r);
void from_json(const nlohmann::json& j, GameCommonConfig& r);
void from_json(const nlohmann::json& j, TieredRewardConfig& r);
void from_json(const nlohmann::json& j, MaxBallRewardConfig& r);
void from_json(const nlohmann::json& j, ComboThreshold& r);
void from_json(const nlohmann::json& j, ComboRewardConfig& r);
void from_json(const nlohmann::json& j, ChestRewardConfig& r);
void from_json(const nlohmann::json& j, InterstitialThrottleRule& r);
void from_json(const nlohmann::json& j, GameRewardConfig& r);
void from_json(const nlohmann::json& j, WheelSlot& r);
void from_json(const nlohmann::json& j, WheelConfig& r);

}  // namespace zemora

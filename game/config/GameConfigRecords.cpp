/*
 * Fills the reward, prop, wheel and throttle records from JSON, and answers what depends on them:
 * the reward, the least combo and the wheel slot. A from_json checks for an object and then
 * overwrites just the members present, so what the record held before serves as its default;
 * ReadRecord relies on this to lay server values over shipped ones. Minimums are applied after the
 * reads, and so cover inherited values too. The wheel also keeps a count of used presets in
 * PrefsStore.
 */
#include "game/config/GameConfigRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "app/storage/PrefsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/ConfigRecordReader.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/RewardRules.h"

namespace zemora {

using config_detail::AtLeast;
using config_detail::Read;
using config_detail::ReadNested;
using config_detail::RequireObject;

namespace {

// A text member that carries JSON of its own.
template <class Setter>
void ReadEmbedded(const nlohmann::json& j, const char* key, Setter set) {
  // An absent or null member leaves the setter uncalled and the old value in place; a member that
  // is not text throws.
  auto it = j.find(key);
  if (it != j.end() && !it->is_null()) set(it->template get<std::string>());
}

void CheckTiers(std::vector<RewardTier>& tiers) {
  for (auto& tier : tiers) AtLeast(tier.base, 0.0, "RewardTier", "base");
}

}  // namespace

double TieredRewardConfig::GetReward() const { return RewardRules::RewardForTiers(tiers); }
double MaxBallRewardConfig::GetReward() const { return RewardRules::RewardForTiers(tiers); }
double ComboRewardConfig::GetReward() const { return RewardRules::RewardForTiers(tiers); }
double ChestRewardConfig::GetReward() const { return RewardRules::RewardForTiers(tiers); }

// The first entry with a cashThreshold strictly above the balance decides, so entries must stand
// in ascending order, with an unbounded one last. With 100 giving 3 and 500 giving 5, a balance of
// 99 needs a combo of 3 and a balance of 100 needs 5. A balance past every entry takes the last
// one.
int ComboRewardConfig::GetMinCombo() const {
  if (comboThresholds.empty()) {
    engine::Log::Error("ComboRewardConfig: no combo thresholds; no combo earns the popup");
    return INT_MAX;
  }
  double balance = CurrencyManager::GetBalance(CurrencyManager::kCash);
  for (const auto& t : comboThresholds) {
    if (t.cashThreshold > balance || t.cashThreshold == RewardTier::kUnbounded) return t.minCombo;
  }
  return comboThresholds.back().minCombo;
}

void WheelConfig::set_presetIndicesJson(const std::string& text) {
  // Parsing and conversion finish before the assignment, so text that throws leaves the old
  // presets untouched.
  presetIndices = nlohmann::json::parse(text).get<std::vector<int>>();
}

// Presets are used up first, one per call, and after them the slots are drawn by weight. The
// result is below both usable and the slot count, or -1 when there is nothing to pick, which
// callers must check before indexing.
int WheelConfig::PickRewardIndex(int usable) const {
  usable = std::min(usable, static_cast<int>(slots.size()));
  if (usable <= 0) return -1;
  const int used = PrefsStore::GetEncodedInt(kPresetIndexKey, 0);
  if (used >= 0 && used < static_cast<int>(presetIndices.size())) {
    // The count moves on before the preset is checked, so an entry that names no usable slot is
    // passed once and cannot block those behind it. With presets 2 and 9 and 8 usable slots, the
    // first call returns 2, the second logs and draws by weight, and later calls draw without
    // touching the count.
    PrefsStore::SetEncodedInt(kPresetIndexKey, used + 1);
    const int preset = presetIndices[static_cast<std::size_t>(used)];
    if (preset >= 0 && preset < usable) return preset;
    engine::Log::Error(
        fmt::format("WheelConfig: preset {} names no slot of {}; a weighted draw is used", preset, usable));
  }
  int total = 0;
  for (int i = 0; i < usable; ++i) total += slots[static_cast<std::size_t>(i)].weight;
  // The sum covers the same first usable slots that WeightedIndex walks. The max keeps the upper
  // bound at 1 or more even if the weights add up to less than zero.
  return WeightedIndex(engine::Random::Range(0, std::max(total, 0) + 1), usable);
}

// Subtracts weights in slot order until r is used up. With weights 10, 30 and 60, an r of 0 to 10
// gives slot 0, 11 to 40 slot 1 and 41 to 100 slot 2: 41 falls to 31, then 1, then -59. An r above
// the total ends at slot 0.
int WheelConfig::WeightedIndex(int r, int usable) const {
  usable = std::min(usable, static_cast<int>(slots.size()));
  for (int i = 0; i < usable; ++i) {
    r -= slots[static_cast<std::size_t>(i)].weight;
    if (r <= 0) return i;
  }
  return 0;
}

void from_json(const nlohmann::json& j, RewardTier& r) {
  RequireObject(j, "RewardTier");
  Read(j, "threshold", r.threshold);
  Read(j, "base", r.base);
  Read(j, "jitter", r.jitter);
}

void from_json(const nlohmann::json& j, PropConfig& r) {
  RequireObject(j, "PropConfig");
  Read(j, "initialCount", r.initialCount);
  Read(j, "perVideoCount", r.perVideoCount);
  AtLeast(r.initialCount, 0, "PropConfig", "initialCount");
  AtLeast(r.perVideoCount, 0, "PropConfig", "perVideoCount");
}

void from_json(const nlohmann::json& j, RateUsConfig& r) {
  RequireObject(j, "RateUsConfig");
  Read(j, "cashThreshold", r.cashThreshold);
  AtLeast(r.cashThreshold, 0, "RateUsConfig", "cashThreshold");
}

void from_json(const nlohmann::json& j, GameCommonConfig& r) {
  RequireObject(j, "GameCommonConfig");
  ReadNested(j, "spawnConfig", r.spawnConfig, "GameCommonConfig");
  // Runs whether or not the server sent a spawnConfig, so a kept value is validated as well.
  r.spawnConfig = r.spawnConfig.Validated();
  ReadNested(j, "propConfig", r.propConfig, "GameCommonConfig");
  ReadNested(j, "rateUsConfig", r.rateUsConfig, "GameCommonConfig");
}

void from_json(const nlohmann::json& j, TieredRewardConfig& r) {
  RequireObject(j, "TieredRewardConfig");
  Read(j, "tiers", r.tiers);
  CheckTiers(r.tiers);
}

void from_json(const nlohmann::json& j, MaxBallRewardConfig& r) {
  RequireObject(j, "MaxBallRewardConfig");
  Read(j, "tiers", r.tiers);
  Read(j, "multiplier", r.multiplier);
  Read(j, "freeClaims", r.freeClaims);
  Read(j, "insOnClose", r.insOnClose);
  CheckTiers(r.tiers);
  AtLeast(r.multiplier, 1, "MaxBallRewardConfig", "multiplier");
  AtLeast(r.freeClaims, 0, "MaxBallRewardConfig", "freeClaims");
}

void from_json(const nlohmann::json& j, ComboThreshold& r) {
  RequireObject(j, "ComboThreshold");
  Read(j, "cashThreshold", r.cashThreshold);
  Read(j, "minCombo", r.minCombo);
  AtLeast(r.minCombo, 1, "ComboThreshold", "minCombo");
}

void from_json(const nlohmann::json& j, ComboRewardConfig& r) {
  RequireObject(j, "ComboRewardConfig");
  Read(j, "tiers", r.tiers);
  Read(j, "multiplier", r.multiplier);
  Read(j, "freeClaims", r.freeClaims);
  Read(j, "insOnClose", r.insOnClose);
  Read(j, "comboThresholds", r.comboThresholds);
  Read(j, "cooldown", r.cooldown);
  CheckTiers(r.tiers);
  AtLeast(r.multiplier, 1, "ComboRewardConfig", "multiplier");
  AtLeast(r.freeClaims, 0, "ComboRewardConfig", "freeClaims");
  AtLeast(r.cooldown, 0.0, "ComboRewardConfig", "cooldown");
}

void from_json(const nlohmann::json& j, ChestRewardConfig& r) {
  RequireObject(j, "ChestRewardConfig");
  Read(j, "tiers", r.tiers);
  Read(j, "target", r.target);
  Read(j, "multiplier", r.multiplier);
  Read(j, "freeClaims", r.freeClaims);
  Read(j, "insOnClose", r.insOnClose);
  CheckTiers(r.tiers);
  AtLeast(r.target, 1, "ChestRewardConfig", "target");
  // AtLeast deduces one type from the field and the minimum, so this float field needs 1.0f; a
  // plain 1 would not compile.
  AtLeast(r.multiplier, 1.0f, "ChestRewardConfig", "multiplier");
  AtLeast(r.freeClaims, 0, "ChestRewardConfig", "freeClaims");
}

void from_json(const nlohmann::json& j, InterstitialThrottleRule& r) {
  RequireObject(j, "InterstitialThrottleRule");
  Read(j, "interval", r.interval);
  Read(j, "freeCount", r.freeCount);
  AtLeast(r.interval, 0, "InterstitialThrottleRule", "interval");
  AtLeast(r.freeCount, 0, "InterstitialThrottleRule", "freeCount");
}

void from_json(const nlohmann::json& j, GameRewardConfig& r) {
  RequireObject(j, "GameRewardConfig");
  // Each child is read on its own: a malformed comboReward keeps its earlier value while its
  // siblings still take theirs from the server.
  ReadNested(j, "mergeReward", r.mergeReward, "GameRewardConfig");
  ReadNested(j, "maxBallReward", r.maxBallReward, "GameRewardConfig");
  ReadNested(j, "comboReward", r.comboReward, "GameRewardConfig");
  ReadNested(j, "chestReward", r.chestReward, "GameRewardConfig");
  ReadNested(j, "interstitialRule", r.interstitialRule, "GameRewardConfig");
}

void from_json(const nlohmann::json& j, WheelSlot& r) {
  RequireObject(j, "WheelSlot");
  Read(j, "index", r.index);
  Read(j, "weight", r.weight);
  Read(j, "value", r.value);
  // WeightedIndex counts on weights of zero or more; a negative one would raise r again during the
  // walk.
  AtLeast(r.weight, 0, "WheelSlot", "weight");
  AtLeast(r.value, 0, "WheelSlot", "value");
}

void from_json(const nlohmann::json& j, WheelConfig& r) {
  RequireObject(j, "WheelConfig");
  Read(j, "slots", r.slots);
  // Unlike a nested record, bad preset text throws out of here, and the whole wheel record falls
  // back, slots included. Whether a preset names a real slot is left to PickRewardIndex, which
  // knows how many are usable.
  ReadEmbedded(j, "presetIndices", [&](const std::string& text) { r.set_presetIndicesJson(text); });
}

}  // namespace zemora

/*
 * Two lists of one server module, the reward entries and the icon types, are read together and
 * kept in a shared holder. The accessors go through Held(), which loads on first use, and
 * GetH5Reward turns one entry's tiers into an amount through RewardRules.
 */
#include "game/config/H5ControlConfig.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "game/config/ConfigRecordReader.h"
#include "game/economy/RewardRules.h"

namespace zemora {
namespace {

struct Lists {
  std::vector<H5RewardEntry> rewards;
  std::vector<H5IconTypeEntry> iconTypes;
};

engine::PerEngine<std::optional<Lists>> held_records;
std::optional<Lists>& held = *held_records;

// Each list is read as a member of its own, so one malformed list does not cost the other its
// served values.
template <class T>
std::vector<T> ReadList(const char* member) {
  return ReadMemberRecord<std::vector<T>>(H5ControlConfig::kModule, member, ServedMember);
}

const Lists& Held() {
  if (!held) {
    engine::Log::Warning("H5ControlConfig: a list was read before LoadH5ControlConfig; loading now");
    H5ControlConfig::LoadH5ControlConfig();
  }
  return *held;
}

}  // namespace

void from_json(const nlohmann::json& j, H5RewardEntry& r) {
  config_detail::RequireObject(j, "H5RewardEntry");
  config_detail::Read(j, "index", r.index);
  config_detail::Read(j, "tiers", r.tiers);
  // Runs over the whole list once it is read, because GetH5Reward passes these tiers on to
  // RewardRules without a check of its own.
  for (auto& tier : r.tiers) config_detail::AtLeast(tier.base, 0.0, "RewardTier", "base");
}

void from_json(const nlohmann::json& j, H5IconTypeEntry& r) {
  config_detail::RequireObject(j, "H5IconTypeEntry");
  config_detail::Read(j, "index", r.index);
  config_detail::Read(j, "iconType", r.iconType);
}

void H5ControlConfig::LoadH5ControlConfig() {
  held = Lists{ReadList<H5RewardEntry>(kRewardMember), ReadList<H5IconTypeEntry>(kIconTypesMember)};
}

bool H5ControlConfig::IsLoaded() { return held.has_value(); }

const std::vector<H5RewardEntry>& H5ControlConfig::h5Rewards() { return Held().rewards; }
const std::vector<H5IconTypeEntry>& H5ControlConfig::iconTypes() { return Held().iconTypes; }

double H5ControlConfig::GetH5Reward(int n) {
  const auto& rewards = h5Rewards();
  if (rewards.empty()) {
    engine::Log::Error("H5ControlConfig: no H5 rewards are configured; the reward is 0");
    return 0;
  }
  // The entry is found by its position in the list, not by its index field. With three entries, n
  // = 2 takes the last, while n = 3 and n = -1 both take entry 0.
  std::size_t at = n >= 0 && static_cast<std::size_t>(n) < rewards.size() ? static_cast<std::size_t>(n) : 0;
  return RewardRules::RewardForTiers(rewards[at].tiers);
}

}  // namespace zemora

#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/config/GameConfigRecords.h"

namespace zemora {

struct H5RewardEntry {
  int index = 0;
  std::vector<RewardTier> tiers;
};

struct H5IconTypeEntry {
  int index = 0;
  std::string iconType;
};

void from_json(const nlohmann::json& j, H5RewardEntry& r);
void from_json(const nlohmann::json& j, H5IconTypeEntry& r);

// The H5 entrance's records from the "h5Control" module, read once at
// start-up; a member the server lacks or sends malformed is replaced by the
// shipped list. Reset with every engine.
class H5ControlConfig {
 public:
  static constexpr const char* kModule = "h5Control";
  static constexpr const char* kRewardMember = "h5Reward";
  static constexpr const char* kIconTypesMember = "iconTypes";

  static void LoadH5ControlConfig();
  static bool IsLoaded();

  // Read before LoadH5ControlConfig, these load the lists first (with a warning).
  static const std::vector<H5RewardEntry>& h5Rewards();
  static const std::vector<H5IconTypeEntry>& iconTypes();

  // The reward of entry n; entry 0 when n is outside the list; 0 when the
  // list is empty.
  static double GetH5Reward(int n);
};

}  // namespace zemora

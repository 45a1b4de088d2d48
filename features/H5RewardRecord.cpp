/*
 * Fills the entrance's configuration from JSON and looks up its reward.
 */
#include "features/H5RewardRecord.h"

#include "game/config/H5ControlConfig.h"

namespace zemora {

// Not stored: each call asks again, so a caller needing a steady amount must keep it.
double H5RewardRecord::GetReward() const { return H5ControlConfig::GetH5Reward(rewardId); }

void from_json(const QOR::Json& j, H5RewardRecord& r) {
  QOR::ReadMember(j, "enabled", r.enabled);
  QOR::ReadMember(j, "firstDelaySeconds", r.firstDelaySeconds);
  QOR::ReadMember(j, "refreshSeconds", r.refreshSeconds);
  QOR::ReadMember(j, "dailyLimit", r.dailyLimit);
  QOR::ReadMember(j, "rewardId", r.rewardId);
}

}  // namespace zemora

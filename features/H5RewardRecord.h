#pragma once
#include "sdk/http/HttpRecords.h"

namespace zemora {

// The H5 entrance's configuration: member "entrance" of the "h5Control" module.
struct H5RewardRecord {
  static constexpr const char* kModule = "h5Control";
  static constexpr const char* kMember = "entrance";

  bool enabled = false;
  int firstDelaySeconds = 0;
  int refreshSeconds = 0;
  int dailyLimit = 0;
  int rewardId = 0;

  // The tiered amount of entry rewardId of the H5 reward list.
  double GetReward() const;
};

void from_json(const QOR::Json& j, H5RewardRecord& r);

}  // namespace zemora

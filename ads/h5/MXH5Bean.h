#pragma once
#include <cstdint>
#include <string>

#include "sdk/http/HttpRecords.h"

namespace QOR {

// The parameters of one H5 page, as the web SDK reads them: JSON with every
// field present, in this order. Times are milliseconds; the reward is written
// as the float's own shortest text (3.13, not its widened double's digits).
struct MXH5Bean {
  std::string webUrl;
  std::string h5Title;
  std::int64_t rewardTime = 0;
  std::string stayTitle;
  std::string stayContent;
  std::string stayBtnContent;
  int showDoubleDialog = 0;
  int doubleRate = 10;
  std::string doubleTitle;
  std::string doubleContent;
  std::string doubleGiveUpText;
  std::string doubleGoText;
  std::string friendlyName;
  float reward = 0;
  std::string gaId;
  std::int64_t showCloseBtnTime = 0;
  std::int64_t doubleRewardTime = 0;
  int rewardType = 0;
};

void to_json(Json& j, const MXH5Bean& b);

}  // namespace QOR

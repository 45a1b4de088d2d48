#pragma once
#include <memory>
#include <string>

#include "ads/AdText.h"
#include "ads/h5/WaterFallH5Helper.h"
#include "sdk/QORUserInfo.h"
#include "sdk/ServerTimeMgr.h"
#include "sdk/http/api/NetConfigMgr.h"
#include "tests/ads/AdTestSupport.h"

namespace ads_test {

// One page of the waterfall configuration, open to every country without caps.
inline QOR::Json H5Page(int id, QOR::Json extra = QOR::Json::object()) {
  QOR::Json page = {{"id", id},
                    {"friendlyName", "page" + std::to_string(id)},
                    {"url", "http://127.0.0.1:9/h5/page" + std::to_string(id) + ".html"},
                    {"activityTimes", {{{"country", ""}, {"maxDailyOpens", -1}, {"maxTotalOpens", -1}}}},
                    {"rewardTime", 15},
                    {"showCloseBtnTime", 3},
                    {"showDoubleDialog", 1},
                    {"doubleRate", 10},
                    {"doubleRewardTime", 5}};
  for (const auto& [key, value] : extra.items()) page[key] = value;
  return page;
}

inline QOR::Json H5Scene(const std::string& name, const std::string& order, int fallbackType = 1,
                         const std::string& countries = "") {
  return {{"SceneName", name},
          {"UrlOrders", {{{"Countries", countries}, {"Order", order}}}},
          {"FallbackType", fallbackType},
          {"RewardType", 2}};
}

// The ad test's engine with a server clock, a user of a country, a device
// language and an advertising id.
class H5Test : public AdTest {
 protected:
  H5Test() { Prepare(); }

  void Prepare() {
    QOR::ServerTimeMgr::SetServerTime("2024-03-05 10:00:00");
    user_ = std::make_shared<QOR::QORUserInfo>();
    user_->Country = "BR";
    user_->ActiveDays = 3;
    QOR::AdText::UserSource = [this] { return user_; };
    QOR::WaterFallH5Helper::SetLanguageSource([this] { return language_; });
    QOR::WaterFallH5Helper::SetAdvertisingIdSource([this] { return gaid_; });
  }

  // What the module service serves as the waterfall's module.
  static void ServeWaterfall(const QOR::Json& config) {
    QOR::NetConfigMgr::loaded() = true;
    QOR::NetConfigMgr::modules()["h5Control"] = config.dump();
  }

  std::shared_ptr<QOR::QORUserInfo> user_;
  std::string language_ = "en";
  std::string gaid_ = "ga-1";
};

}  // namespace ads_test

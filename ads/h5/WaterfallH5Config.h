#pragma once
#include <string>
#include <vector>

#include "ads/AdLimit.h"
#include "ads/AdRecords.h"
#include "sdk/http/HttpRecords.h"

namespace QOR {

// One H5 reward page. Times are whole seconds.
struct H5UrlConfig {
  int id = 0;
  std::string friendlyName;
  std::string url;
  std::vector<AdLimit> activityTimes;
  bool closeWithoutGAID = false;
  int rewardTime = 0;
  int showCloseBtnTime = 0;
  int showDoubleDialog = 0;
  int doubleRate = 0;
  int doubleRewardTime = 0;
};

// One set of the pages' dialog texts; code lists the languages and
// countries that select it, comma-separated.
struct H5TxtConfig {
  std::string code;
  std::string h5Title;
  std::string stayTitle;
  std::string stayContent;
  std::string stayBtnContent;
  std::string doubleTitle;
  std::string doubleContent;
  std::string doubleGiveUpText;
  std::string doubleGoText;
};

// What showing an H5 scene led to: the page that opened, a rewarded video or
// interstitial in its place, or nothing, in which case neither of the
// caller's callbacks will run.
struct H5ShowResult {
  const H5UrlConfig* page = nullptr;  // valid while the waterfall lives
  bool fellBack = false;
  bool answers() const { return page || fellBack; }
};

// The waterfall's remote configuration.
struct WaterfallH5Config {
  std::vector<H5UrlConfig> UrlConfigs;
  std::vector<H5TxtConfig> TxtConfigs;
  std::vector<AdScene> Scenes;
};

void from_json(const Json& j, H5UrlConfig& r);
void to_json(Json& j, const H5UrlConfig& r);
void from_json(const Json& j, H5TxtConfig& r);
void from_json(const Json& j, WaterfallH5Config& r);

}  // namespace QOR

/*
 * Maps the waterfall's remote configuration between JSON and its structs, for pages, text sets and
 * the whole. Each reader first insists on an object and then reads member by member. Pages can
 * also be written back, which WaterfallH5Manager uses to log the page it opens.
 */
#include "ads/h5/WaterfallH5Config.h"

#include <stdexcept>

namespace QOR {
namespace {

// Throws with the record's name in the message. For the top-level record, LoadWaterfallConfig logs
// that message and goes on with an empty configuration.
void RequireObject(const Json& j, const char* what) {
  if (!j.is_object()) throw std::invalid_argument(std::string(what) + " is not an object");
}

Json LimitJson(const AdLimit& limit) {
  return Json{{"country", limit.country},
              {"hourWindows", limit.hourWindows},
              {"maxDailyOpens", limit.maxDailyOpens},
              {"maxTotalOpens", limit.maxTotalOpens}};
}

}  // namespace

// Times stay in the seconds of the configuration; they become milliseconds when the manager fills
// the bean.
void from_json(const Json& j, H5UrlConfig& r) {
  RequireObject(j, "an H5 page");
  ReadMember(j, "id", r.id);
  ReadMember(j, "friendlyName", r.friendlyName);
  ReadMember(j, "url", r.url);
  ReadMember(j, "activityTimes", r.activityTimes);
  ReadMember(j, "closeWithoutGAID", r.closeWithoutGAID);
  ReadMember(j, "rewardTime", r.rewardTime);
  ReadMember(j, "showCloseBtnTime", r.showCloseBtnTime);
  ReadMember(j, "showDoubleDialog", r.showDoubleDialog);
  ReadMember(j, "doubleRate", r.doubleRate);
  ReadMember(j, "doubleRewardTime", r.doubleRewardTime);
}

void to_json(Json& j, const H5UrlConfig& r) {
  // Starts as an array so that a page without limits is written with [] and not null.
  Json limits = Json::array();
  for (const AdLimit& limit : r.activityTimes) limits.push_back(LimitJson(limit));
  j = Json{{"id", r.id},
           {"friendlyName", r.friendlyName},
           {"url", r.url},
           {"activityTimes", limits},
           {"closeWithoutGAID", r.closeWithoutGAID},
           {"rewardTime", r.rewardTime},
           {"showCloseBtnTime", r.showCloseBtnTime},
           {"showDoubleDialog", r.showDoubleDialog},
           {"doubleRate", r.doubleRate},
           {"doubleRewardTime", r.doubleRewardTime}};
}

void from_json(const Json& j, H5TxtConfig& r) {
  RequireObject(j, "an H5 text set");
  ReadMember(j, "code", r.code);
  ReadMember(j, "h5Title", r.h5Title);
  ReadMember(j, "stayTitle", r.stayTitle);
  ReadMember(j, "stayContent", r.stayContent);
  ReadMember(j, "stayBtnContent", r.stayBtnContent);
  ReadMember(j, "doubleTitle", r.doubleTitle);
  ReadMember(j, "doubleContent", r.doubleContent);
  ReadMember(j, "doubleGiveUpText", r.doubleGiveUpText);
  ReadMember(j, "doubleGoText", r.doubleGoText);
}

// These three lists feed one another by key: the ids in a scene's orders refer to UrlConfigs, so a
// page that no order names is never picked.
void from_json(const Json& j, WaterfallH5Config& r) {
  RequireObject(j, "the H5 waterfall configuration");
  ReadMember(j, "UrlConfigs", r.UrlConfigs);
  ReadMember(j, "TxtConfigs", r.TxtConfigs);
  ReadMember(j, "Scenes", r.Scenes);
}

}  // namespace QOR

/*
 * Turns the user record into a JSON object for logging, replacing whatever the target value held
 * before.
 */
#include "sdk/QORUserInfo.h"

namespace QOR {

void to_json(Json& j, const QORUserInfo& u) {
  j = Json::object();
  j["Uk"] = u.Uk;
  j["ActiveDays"] = u.ActiveDays;
  j["RegisterDays"] = u.RegisterDays;
  j["ServerTimeStamp"] = u.ServerTimeStamp;
  j["Now"] = u.Now;
  j["Country"] = u.Country;
  j["CreateTimeStamp"] = u.CreateTimeStamp;
  j["InviteCode"] = u.InviteCode;
  j["Channel"] = u.Channel;
}

}  // namespace QOR

#pragma once
#include <string>

#include "sdk/http/HttpRecords.h"

namespace QOR {

// The user record that start-up fills from the login answer; one per process.
struct QORUserInfo {
  std::string Uk;
  int ActiveDays = 0;
  int RegisterDays = 0;
  double ServerTimeStamp = 0;
  std::string Now;
  std::string Country;
  double CreateTimeStamp = 0;
  std::string InviteCode;
  std::string Channel;  // never set by the SDK
};

// Members in field order, for the start-up log.
void to_json(Json& j, const QORUserInfo& u);

}  // namespace QOR

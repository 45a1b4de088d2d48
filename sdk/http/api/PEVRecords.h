#pragma once
#include <functional>
#include <optional>
#include <string>

#include "sdk/http/HttpRecords.h"

namespace QOR {

// The records of the user, push and payout service (HttpPEV).

struct LoginRequestBean : BaseRequestBean {
  std::string googleAdvertisingId;
  std::string oaid;
  std::string batId;
  std::string androidID;
  std::string deviceNumber;
  std::string country;
  std::string timezone;
  std::string idfa;
  std::string idfv;
  int tempInt = 0;
};
void to_json(Json& j, const LoginRequestBean& r);

// The login answer's data. The members the SDK does not read keep their
// place on the wire.
struct PEVLoginResponse {
  std::string token;
  std::string userKey;
  int userType = 0;
  std::string inviteCode;
  std::string nickname;
  std::string serverNow;  // "yyyy-MM-dd HH:mm:ss", the server's clock
  std::string country;
  std::string region;
  std::string language;
  Json extra = Json::object();
  int tempInt = 0;
  std::string remark;

  // The extra values the user record takes, read by HttpPEV at login
  // (missing ones are 0). Not on the wire.
  int ActiveDays = 0;
  int RegisterDays = 0;
  double CreateTimeStamp = 0;
};
void to_json(Json& j, const PEVLoginResponse& r);
void from_json(const Json& j, PEVLoginResponse& r);

struct PEVResponse : BaseResponseBean {
  std::optional<PEVLoginResponse> data;
  int tempInt = 0;
};
void from_json(const Json& j, PEVResponse& r);

struct AfIDRequestBean {
  std::string id;
  int tempInt = 0;
};
void to_json(Json& j, const AfIDRequestBean& r);

struct UpdateFirebaseTokenBean {
  std::string fbToken;
  std::string fbappID;
  int tempInt = 0;
};
void to_json(Json& j, const UpdateFirebaseTokenBean& r);

struct FirebaseNotificationRequestBean : BaseRequestBean {
  std::string pevAPPID;
  std::string fbToken;
  float delayTime = 0;
  std::string pushContent;
  std::string pushData;
  std::string pushTitle;
  std::string uniqueID;
  int tempInt = 0;
};
void to_json(Json& j, const FirebaseNotificationRequestBean& r);

struct FirebaseNotificationCancelRequestBean {
  std::string fbTaskUniqueID;
  int tempInt = 0;
};
void to_json(Json& j, const FirebaseNotificationCancelRequestBean& r);

struct WithdrawRequest : BaseRequestBean {
  int assetsType = 0;
  double amount = 0;
  std::string paymentType;
  std::string account;
  std::string name;
  int typeCode = 0;
  std::string thirdPartyAccountType;
  std::string personalId;
  std::string orderId;  // the service pays each order once
  int tempInt = 0;
};
void to_json(Json& j, const WithdrawRequest& r);

struct WithddrawRecordRequest : BaseRequestBean {
  int assetsType = 0;
  int typeCode = 0;
  int tempInt = 0;
};
void to_json(Json& j, const WithddrawRecordRequest& r);

struct WithdrawRequestResponse : BaseResponseBean {};
void from_json(const Json& j, WithdrawRequestResponse& r);

struct WithdrawRecordData {};
void from_json(const Json& j, WithdrawRecordData& r);

using OnLoginComplete = std::function<void(bool success, const std::string& msg, const PEVLoginResponse* data)>;
using OnNetComplete = std::function<void(bool success, const std::string& msg)>;

}  // namespace QOR

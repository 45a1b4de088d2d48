#include "sdk/http/api/PEVRecords.h"

#include "engine/text/NumberFormat.h"
#include "sdk/http/ProtocolTexts.h"

namespace QOR {

void to_json(Json& j, const LoginRequestBean& r) {
  to_json(j, static_cast<const BaseRequestBean&>(r));
  j["googleAdvertisingId"] = r.googleAdvertisingId;
  j["oaid"] = r.oaid;
  j["batId"] = r.batId;
  j["androidID"] = r.androidID;
  j["deviceNumber"] = r.deviceNumber;
  j["country"] = r.country;
  j["timezone"] = r.timezone;
  j["idfa"] = r.idfa;
  j["idfv"] = r.idfv;
  j["tempInt"] = r.tempInt;
}

void to_json(Json& j, const PEVLoginResponse& r) {
  j = Json::object();
  j["token"] = r.token;
  j["userKey"] = r.userKey;
  j["userType"] = r.userType;
  j["inviteCode"] = r.inviteCode;
  j["nickname"] = r.nickname;
  j["serverNow"] = r.serverNow;
  j["country"] = r.country;
  j["region"] = r.region;
  j["language"] = r.language;
  j["extra"] = r.extra;
  j["tempInt"] = r.tempInt;
  j["remark"] = r.remark;
}

void from_json(const Json& j, PEVLoginResponse& r) {
  ReadMember(j, "token", r.token);
  ReadMember(j, "userKey", r.userKey);
  ReadMember(j, "userType", r.userType);
  ReadMember(j, "inviteCode", r.inviteCode);
  ReadMember(j, "nickname", r.nickname);
  ReadMember(j, "serverNow", r.serverNow);
  ReadMember(j, "country", r.country);
  ReadMember(j, "region", r.region);
  ReadMember(j, "language", r.language);
  ReadMember(j, "extra", r.extra);
  if (!r.extra.is_object()) {
    WarnUnreadableMember("the member \"extra\" is not an object");
    r.extra = Json::object();
  }
  ReadMember(j, "tempInt", r.tempInt);
  ReadMember(j, "remark", r.remark);
}

void from_json(const Json& j, PEVResponse& r) {
  from_json(j, static_cast<BaseResponseBean&>(r));
  ReadMember(j, "data", r.data);
  ReadMember(j, "tempInt", r.tempInt);
}

void to_json(Json& j, const AfIDRequestBean& r) { j = Json{{"id", r.id}, {"tempInt", r.tempInt}}; }

void to_json(Json& j, const UpdateFirebaseTokenBean& r) {
  j = Json{{"fbToken", r.fbToken}, {"fbappID", r.fbappID}, {"tempInt", r.tempInt}};
}

void to_json(Json& j, const FirebaseNotificationRequestBean& r) {
  to_json(j, static_cast<const BaseRequestBean&>(r));
  j["pevAPPID"] = r.pevAPPID;
  j["fbToken"] = r.fbToken;
  // A float goes out as its own shortest text (1.1, not 1.100000023841858).
  j["delayTime"] = engine::ShortestAsDouble(r.delayTime);
  j["pushContent"] = r.pushContent;
  j["pushData"] = r.pushData;
  j["pushTitle"] = r.pushTitle;
  j["uniqueID"] = r.uniqueID;
  j["tempInt"] = r.tempInt;
}

void to_json(Json& j, const FirebaseNotificationCancelRequestBean& r) {
  j = Json{{"fbTaskUniqueID", r.fbTaskUniqueID}, {"tempInt", r.tempInt}};
}

void to_json(Json& j, const WithdrawRequest& r) {
  to_json(j, static_cast<const BaseRequestBean&>(r));
  j["assetsType"] = r.assetsType;
  j["amount"] = r.amount;
  j["paymentType"] = r.paymentType;
  j["account"] = r.account;
  j["name"] = r.name;
  j["typeCode"] = r.typeCode;
  j["thirdPartyAccountType"] = r.thirdPartyAccountType;
  j["personalId"] = r.personalId;
  j[std::string(Protocol::kWithdrawOrderIdKey)] = r.orderId;
  j["tempInt"] = r.tempInt;
}

void to_json(Json& j, const WithddrawRecordRequest& r) {
  to_json(j, static_cast<const BaseRequestBean&>(r));
  j["assetsType"] = r.assetsType;
  j["typeCode"] = r.typeCode;
  j["tempInt"] = r.tempInt;
}

void from_json(const Json& j, WithdrawRequestResponse& r) { from_json(j, static_cast<BaseResponseBean&>(r)); }

void from_json(const Json&, WithdrawRecordData&) {}

}  // namespace QOR

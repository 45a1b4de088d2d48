#include "sdk/http/api/HttpPEV.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/PerEngine.h"
#include "engine/core/Time.h"
#include "engine/routine/DelayAsync.h"
#include "sdk/QORConfig.h"
#include "sdk/device/QORDeviceMgr.h"
#include "sdk/http/ClientHeaders.h"
#include "sdk/util/EncryUtil.h"
#include "sdk/util/LogMask.h"
#include "sdk/util/StringCategory.h"
#include "sdk/util/Utils.h"

namespace QOR {
namespace {

// The extra values the user record takes. One that is missing, or does not
// parse, reads as 0 (with a warning): the login itself stands.
void ReadUserValues(PEVLoginResponse& data) {
  ReadMember(data.extra, K(Protocol::kExtraActiveDays).c_str(), data.ActiveDays);
  ReadMember(data.extra, K(Protocol::kExtraRegisterDays).c_str(), data.RegisterDays);
  ReadMember(data.extra, K(Protocol::kExtraCreateTime).c_str(), data.CreateTimeStamp);
}

}  // namespace

std::string& HttpPEV::Token() {
  static engine::PerEngine<std::string> value;
  return *value;
}

std::optional<PEVLoginResponse>& HttpPEV::UserInfo() {
  static engine::PerEngine<std::optional<PEVLoginResponse>> value;
  return *value;
}

engine::Event<>& HttpPEV::TokenRenewed() {
  static engine::PerEngine<engine::Event<>> value;
  return *value;
}

void HttpPEV::Init() {
  BaseUrl = QORConfig::ServerUrl();
  ClientHeaders::SetFixed(*this);
  ClientHeaders::SetCredentials(*this);
  ClientHeaders::SetAppVersion(*this);
}

std::string HttpPEV::Encrypt(const std::string& text) {
  return EncryUtil::EncryData(text, BaseUrl, EncryUtil::EntryType::AES);
}

std::string HttpPEV::Decrypt(const std::string& text) {
  if (!StringCategory::IsBase64String(text)) return text;
  return EncryUtil::DecrypData(text, BaseUrl, EncryUtil::EntryType::AES);
}

std::string HttpPEV::TimezoneText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
  long offset = local.tm_gmtoff;
  char sign = offset < 0 ? '-' : '+';
  if (offset < 0) offset = -offset;
  return K(Protocol::kTimezonePrefix) + fmt::format("{}{}{:02}:{:02}", stamp, sign, offset / 3600, offset % 3600 / 60);
}

LoginRequestBean HttpPEV::BuildLoginRequest() const {
  LoginRequestBean r;
  r.googleAdvertisingId = QORDeviceMgr::gaid();
  r.oaid = QORDeviceMgr::oaid();
  r.idfa = QORDeviceMgr::idfa();
  r.idfv = QORDeviceMgr::idfv();
  r.batId = QORDeviceMgr::privateId();
  r.androidID = QORDeviceMgr::androidId();
  r.country = QORDeviceMgr::country();
  r.deviceNumber = QORDeviceMgr::imei();
  r.timezone = TimezoneText();
  r.method = K(Protocol::kMethodLogin);
  r.new_ = K(Protocol::kEnvelopeNew);
  return r;
}

void HttpPEV::SendLogin(std::function<void(bool, const PEVResponse&)> answer) {
  SendRequest<PEVResponse>(BuildLoginRequest(), K(Protocol::kApiLogin), std::move(answer), Protocol::kMethodBody,
                           RequestTimeoutSeconds());
}

void HttpPEV::Login(OnLoginComplete callback) {
  SendLogin([this, callback](bool ok, const PEVResponse& response) { OnLoginAnswer(ok, response, callback); });
}

void HttpPEV::KeepLogin(const PEVLoginResponse& data) {
  Token() = data.token;
  LogMask::KnowSecret(Token());
  UserInfo() = data;
  ReadUserValues(*UserInfo());
}

void HttpPEV::OnLoginAnswer(bool ok, const PEVResponse& response, const OnLoginComplete& callback) {
  std::string msg = response.msg;
  if (ok && !response.data) {
    ok = false;
    msg = K(Protocol::kLoginNoDataMessage);
  }
  if (ok) {
    KeepLogin(*response.data);
    if (callback) callback(true, "", &*UserInfo());
    if (!firebaseToken.empty()) UpdateFirebaseToken(firebaseToken);
    return;
  }
  QORLog::Error("[pev] login failed: " + msg);
  if (--loginRetriesLeft >= 0) {
    Login(callback);
    return;
  }
  if (callback) callback(false, msg, nullptr);
}

void HttpPEV::OnTokenRefused(const std::string& refused) {
  // No token yet is no token to renew: the start-up login has not succeeded.
  if (refused.empty() || refused != Token() || renewing_ || renewalQueued_) return;
  const double now = engine::Time::realtimeSinceStartup();
  const double wait = lastRenewalAt_ ? *lastRenewalAt_ + kRenewalIntervalSeconds - now : 0;
  if (wait <= 0) return RenewToken();
  QORLog::Info("[pev] the login token was refused again; logging in once the minute is up");
  renewalQueued_ = true;
  engine::Handle<HttpPEV> self(this);
  engine::DelayAsync(static_cast<int>(std::ceil(wait * 1000)), [self] {
    if (HttpPEV* pev = self.Get()) {
      pev->renewalQueued_ = false;
      pev->RenewToken();
    }
  });
}

void HttpPEV::RenewToken() {
  QORLog::Info("[pev] the login token was refused; logging in again");
  renewing_ = true;
  lastRenewalAt_ = engine::Time::realtimeSinceStartup();
  SendLogin([this](bool ok, const PEVResponse& response) { OnRenewalAnswer(ok, response); });
}

void HttpPEV::OnRenewalAnswer(bool ok, const PEVResponse& response) {
  renewing_ = false;
  if (!ok || !response.data) {
    QORLog::Error("[pev] login again failed: " + (ok ? K(Protocol::kLoginNoDataMessage) : response.msg));
    return;
  }
  KeepLogin(*response.data);
  TokenRenewed().Invoke();
}

void HttpPEV::UploadAppsflyerID(const std::string& id) {
  if (engine::Application::isEditor() || id.empty()) return;
  Get(AfIDRequestBean{id}, K(Protocol::kApiAfId), nullptr);
}

void HttpPEV::UpdateFirebaseToken(const std::string& token) {
  LogMask::KnowSecret(token);
  Get(UpdateFirebaseTokenBean{token, firebaseAppInstanceId}, K(Protocol::kApiFbToken), nullptr);
}

std::string HttpPEV::PushTaskId(const std::string& uniqueId) {
  return Utils::MD5String(uniqueId + QORDeviceMgr::idfa() + QORDeviceMgr::idfv() + QORDeviceMgr::androidId() +
                          QORDeviceMgr::gaid() + QORConfig::AppKey());
}

void HttpPEV::AddNotification(const std::string& uniqueId, float delay, const std::string& title,
                              const std::string& body, const std::string& data, OnNetComplete callback) {
  if (firebaseToken.empty()) {
    QORLog::Error("[pev] push not added: no messaging token");
    if (callback) callback(false, K(Protocol::kNoMessagingTokenMessage));
    return;
  }
  if (uniqueId.empty()) {
    QORLog::Error("[pev] push not added: empty unique id");
    if (callback) callback(false, K(Protocol::kNoPushIdMessage));
    return;
  }
  FirebaseNotificationRequestBean r;
  r.pevAPPID = QORConfig::PevAppId();
  r.pushContent = body;
  r.pushTitle = title;
  r.delayTime = delay;
  r.fbToken = firebaseToken;
  r.uniqueID = PushTaskId(uniqueId);
  r.pushData = data;
  r.method = K(Protocol::kMethodPushAdd);
  r.new_ = K(Protocol::kEnvelopeNew);
  SendRequest<PEVResponse>(
      r, K(Protocol::kApiPushAdd),
      [callback](bool ok, const PEVResponse& response) {
        if (callback) callback(ok, response.msg);
      },
      Protocol::kMethodBody, RequestTimeoutSeconds());
}

void HttpPEV::RemoveNotification(const std::string& uniqueId, OnNetComplete callback) {
  Get(FirebaseNotificationCancelRequestBean{PushTaskId(uniqueId)}, K(Protocol::kApiPushCancel),
      [callback](bool ok, const std::string& msg, int, const std::string&) {
        if (callback) callback(ok, msg);
      });
}

void HttpPEV::RequestMicroWithdraw(int assetsType, const std::string& paymentType, const std::string& account,
                                   const std::string& name, double amount,
                                   std::function<void(bool, const WithdrawRequestResponse&)> act,
                                   const std::string& disanfangzhanghuleixing, const std::string& gerenshibiehao,
                                   const std::string& orderId) {
  WithdrawRequest r;
  r.assetsType = assetsType;
  r.paymentType = paymentType;
  r.account = account;
  r.name = name;
  r.amount = amount;
  r.typeCode = Protocol::kWithdrawTypeCode;
  r.thirdPartyAccountType = disanfangzhanghuleixing;
  r.personalId = gerenshibiehao;
  r.orderId = orderId;
  r.method = K(Protocol::kMethodWithdraw);
  r.new_ = K(Protocol::kEnvelopeNew);
  SendRequest<WithdrawRequestResponse>(
      r, K(Protocol::kApiWithdraw),
      [act = std::move(act)](bool ok, const WithdrawRequestResponse& response) {
        if (act) act(ok, response);
      },
      Protocol::kMethodBody, RequestTimeoutSeconds());
}

void HttpPEV::GetWithdrawRecord(std::function<void(bool, const WithdrawRecordData&)> act) {
  WithddrawRecordRequest r;
  r.assetsType = Protocol::kWithdrawRecordAssetsType;
  r.typeCode = Protocol::kWithdrawTypeCode;
  Get(r, K(Protocol::kApiWithdrawRecord), [act = std::move(act)](bool ok, const std::string&, int, const std::string&) {
    // The record has no members: only the success is read.
    if (act) act(ok, WithdrawRecordData{});
  });
}

}  // namespace QOR

#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/http/BaseHttp.h"
#include "sdk/http/api/PEVRecords.h"

namespace QOR {

// The user service client: login and its token, the attribution id and
// messaging token uploads, server-sent pushes, micro withdraws and their
// records. The token is kept for the process unless the service refuses it:
// then one login renews it, at most once a minute.
class HttpPEV : public BaseHttp<HttpPEV> {
 public:
  static constexpr double kRenewalIntervalSeconds = 60;

  // The login token, sent in the user-token header of every later request;
  // empty with every engine.
  static std::string& Token();
  // The last successful login's answer, its extra values read; none with every
  // engine. This is where the user record (QORUserInfo) takes its values from.
  static std::optional<PEVLoginResponse>& UserInfo();
  // Raised once a login has renewed a refused token. Empty with every engine.
  static engine::Event<>& TokenRenewed();

  std::string firebaseToken;
  std::string firebaseAppInstanceId;
  int loginRetriesLeft = 3;  // never reset: one process makes at most four attempts

  void Init();
  std::string Encrypt(const std::string& text) override;
  // Only Base64 text is decrypted; anything else is passed on as it is.
  std::string Decrypt(const std::string& text) override;

  void Login(OnLoginComplete callback);
  // The service refused the token a request carried: a login renews it, now
  // or once a minute has passed since the last renewal began. A token that
  // was renewed since that request went out is not renewed again, nor is
  // the empty one of a process that never logged in.
  void OnTokenRefused(const std::string& refused);
  bool renewingToken() const { return renewing_; }
  // Skipped in the editor and for an empty id.
  void UploadAppsflyerID(const std::string& id);
  void SetFirebaseAppInstanceId(const std::string& id) { firebaseAppInstanceId = id; }
  void UpdateFirebaseToken(const std::string& token);
  void AddNotification(const std::string& uniqueId, float delay, const std::string& title, const std::string& body,
                       const std::string& data, OnNetComplete callback);
  void RemoveNotification(const std::string& uniqueId, OnNetComplete callback);
  void RequestMicroWithdraw(int assetsType, const std::string& paymentType, const std::string& account,
                            const std::string& name, double amount,
                            std::function<void(bool, const WithdrawRequestResponse&)> act,
                            const std::string& disanfangzhanghuleixing, const std::string& gerenshibiehao,
                            const std::string& orderId = "");
  void GetWithdrawRecord(std::function<void(bool, const WithdrawRecordData&)> act);

  // The push task id of uniqueId on this device: add and cancel name the same task.
  static std::string PushTaskId(const std::string& uniqueId);
  // "" + the local now with its zone offset, "2024-05-01T12:00:00+08:00".
  static std::string TimezoneText();
  LoginRequestBean BuildLoginRequest() const;

 private:
  void OnLoginAnswer(bool ok, const PEVResponse& response, const OnLoginComplete& callback);
  void SendLogin(std::function<void(bool, const PEVResponse&)> answer);
  // Token first, then the user values: whatever runs next may send.
  static void KeepLogin(const PEVLoginResponse& data);
  void RenewToken();
  void OnRenewalAnswer(bool ok, const PEVResponse& response);

  bool renewing_ = false;
  bool renewalQueued_ = false;
  std::optional<double> lastRenewalAt_;
};

}  // namespace QOR

#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/native/EngineMessages.h"
#include "sdk/device/iDeviceInfo.h"

namespace QOR {

using OnShareCompleteDelegate = std::function<void(bool success, const std::string& type)>;

// Device facts on iOS. The native side answers when it can (the tracking
// prompt, a share sheet, a notification) with messages to the device object;
// this side keeps the callbacks those answers run. Most texts are empty here.
class IOSPhoneInfo : public engine::Component, public iDeviceInfo, public engine::MessageReceiver {
 public:
  IOSPhoneInfo();
  const char* TypeName() const override { return "IOSPhoneInfo"; }
  bool WantsFrameCalls() const override { return false; }

  void getUniqueId(UniqueIdHandler callback) override;
  void UniqueIdCallback(const std::string& uniqueId);

  std::string idfa() override { return idfa_; }
  std::string gaid() override { return ""; }
  std::string oaid() override { return ""; }
  std::string privateId() override;
  std::string imei() override { return ""; }
  std::string androidId() override { return ""; }
  std::string pkgName() override;
  std::string country() override { return ""; }
  std::string brand() override { return ""; }
  std::string deviceModel() override { return ""; }
  std::string language() override { return ""; }
  bool isIpad() override { return false; }
  std::string getNetworkType() override { return ""; }
  std::string getPhoneScreen() override { return ""; }
  std::string getOperator() override { return ""; }
  std::string getOsVersionCode() override { return ""; }
  std::string getOsVersionName() override { return ""; }
  bool getAppInstall(const std::string&) override { return false; }
  std::string getMac() override { return ""; }
  bool isVpn() override { return false; }
  bool isRoot() override { return false; }
  bool isNetAgency() override { return false; }
  std::string VersionCode() override { return ""; }
  std::string VersionName() override { return ""; }
  std::string idfv() override { return ""; }
  bool isEmulator() override { return false; }
  std::string userAgent() override;
  void sendMail(const std::string& mail, const std::string& subject, const std::string& content,
                const std::vector<std::string>& ml) override;
  void ShowAppReview() override {}

  // The share sheet and local notifications: callbacks kept for the native answers.
  static void Share(const std::string& subject, const std::string& content, const std::string& imagePath,
                    OnShareCompleteDelegate completeDelegate);
  static void OnShareComplete(const std::string& type);
  static void OnShareCancel(const std::string& type);
  static void InitLocalPush(std::function<void(const std::string&)> callback);
  static void OnLocalNotification(const std::string& identifier);
  static void AddLocalPush(const std::string&, const std::string&, const std::string&, int) {}
  static void ClearBadgeNumber() {}
  static void RemoveAllPendingNotificationRequests() {}
  static void ReadUnique(const std::string&) {}
  static void ShowCenterToast(const std::string&, float) {}
  static void Toast(const std::string&, float) {}

  std::string afInstaller;
  bool isChannelAgency = false;
  std::string afInfo;

 private:
  UniqueIdHandler OnGetIdfaComplete;
  std::string idfa_;
};

}  // namespace QOR

#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/native/AndroidJava.h"
#include "engine/native/EngineMessages.h"
#include "sdk/device/iDeviceInfo.h"

namespace QOR {

// Device facts on Android, through the device plug-in's Java class. The
// unique id comes back later as the UniqueIdCallback message.
class AndroidDeviceInfo : public engine::Component, public iDeviceInfo, public engine::MessageReceiver {
 public:
  AndroidDeviceInfo();
  const char* TypeName() const override { return "AndroidDeviceInfo"; }
  bool WantsFrameCalls() const override { return false; }

  void getUniqueId(UniqueIdHandler callback) override;
  // The plug-in's answer. The pending callback stays: a second answer runs it again.
  void UniqueIdCallback(const std::string& uniqueId);

  std::string idfa() override { return idfa_; }
  std::string gaid() override { return uniqueId_; }
  std::string oaid() override { return oaid_; }
  std::string privateId() override { return device_info::PrivateId(privateId_); }
  std::string imei() override { return imei_; }
  std::string androidId() override;
  std::string pkgName() override;
  std::string country() override;
  std::string brand() override;
  std::string deviceModel() override;
  std::string language() override;
  bool isIpad() override;
  std::string getNetworkType() override;
  std::string getPhoneScreen() override;
  std::string getOperator() override;
  std::string getOsVersionCode() override;
  std::string getOsVersionName() override;
  bool getAppInstall(const std::string& pkgName) override;
  std::string getMac() override;
  bool isVpn() override;
  bool isRoot() override;
  bool isNetAgency() override;
  std::string VersionCode() override;
  std::string VersionName() override;
  std::string idfv() override { return idfv_; }
  bool isEmulator() override;
  std::string userAgent() override;
  void sendMail(const std::string& mail, const std::string& subject, const std::string& content,
                const std::vector<std::string>& ml) override;
  void ShowAppReview() override;

  void ShowToast(const std::string& content, float seconds);
  const std::string& afInstaller() const { return afInstaller_; }
  void set_afInstaller(std::string value) { afInstaller_ = std::move(value); }

 private:
  std::string Text(const char* method) const;
  bool Flag(const char* method) const;

  engine::AndroidJavaClass bridge_;
  UniqueIdHandler pending_;
  std::string uniqueId_;
  std::string privateId_;
  // Nothing on Android fills these; they read "".
  std::string idfa_, oaid_, imei_, afInstaller_, idfv_;
};

}  // namespace QOR

#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/native/EngineMessages.h"
#include "sdk/device/iDeviceInfo.h"

namespace QOR {

// Device facts on the desktop and in the editor: a made, stored unique id,
// this machine's OS and names, fixed texts for the rest, every flag false.
class EditorDeviceInfo : public engine::Component, public iDeviceInfo, public engine::MessageReceiver {
 public:
  EditorDeviceInfo();
  const char* TypeName() const override { return "EditorDeviceInfo"; }
  bool WantsFrameCalls() const override { return false; }

  void getUniqueId(UniqueIdHandler callback) override;

  std::string idfa() override { return idfa_; }
  std::string gaid() override { return uniqueId_; }
  std::string oaid() override { return oaid_; }
  std::string privateId() override { return device_info::PrivateId(privateId_); }
  std::string imei() override { return imei_; }
  std::string androidId() override { return androidId_; }
  std::string pkgName() override;
  std::string country() override;
  std::string brand() override;
  std::string deviceModel() override;
  std::string language() override;
  bool isIpad() override { return false; }
  std::string getNetworkType() override;
  std::string getPhoneScreen() override;
  std::string getOperator() override;
  std::string getOsVersionCode() override;
  std::string getOsVersionName() override;
  bool getAppInstall(const std::string&) override { return false; }
  std::string getMac() override;
  bool isVpn() override { return false; }
  bool isRoot() override { return false; }
  bool isNetAgency() override { return false; }
  std::string VersionCode() override { return ""; }
  std::string VersionName() override;
  std::string idfv() override { return idfv_; }
  bool isEmulator() override { return false; }
  std::string userAgent() override;
  void sendMail(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&) override {}
  void ShowAppReview() override {}

  const std::string& afInstaller() const { return afInstaller_; }
  void set_afInstaller(std::string value) { afInstaller_ = std::move(value); }

 private:
  std::string uniqueId_;
  std::string privateId_;
  std::string idfa_, oaid_, imei_, androidId_, afInstaller_, idfv_;
};

}  // namespace QOR

#pragma once
#include <string>
#include <vector>

#include "sdk/device/iDeviceInfo.h"

namespace QOR {

// The SDK's device facts. The platform setting picks the implementation:
// Android, iOS, else the editor's. It lives on the device object, kept across
// scene loads, and is made by whichever member is used first.
class QORDeviceMgr {
 public:
  static iDeviceInfo& Instance();

  static void GetUniqueID(UniqueIdHandler callback);
  // The id GetUniqueID last answered; empty until it has.
  static const std::string& UniqueID();
  // Hands the log mask every id of the device, the stored unique id
  // included, so that it knows them before any line that may carry them.
  static void KnowIds();
  static std::string gaid();
  static std::string oaid();
  static std::string privateId();
  static std::string imei();
  static std::string androidId();
  static std::string pkgName();
  static std::string country();
  static std::string brand();
  static std::string deviceModel();
  static std::string language();
  static bool isIpad();
  static std::string getNetworkType();
  static std::string getPhoneScreen();
  static std::string getOperator();
  static std::string getOsVersionCode();
  static std::string getOsVersionName();
  static std::string getMac();
  static bool isVpn();
  static bool isRoot();
  static bool isNetAgency();
  static std::string VersionCode();
  static std::string VersionName();
  static std::string idfa();
  static std::string idfv();
  static std::string userAgent();
  static bool IsEmulator();
  static bool getAppInstall(const std::string& pkgName);
  static void sendMail(const std::string& mail, const std::string& subject, const std::string& content,
                       const std::vector<std::string>& ml);
  static void ShowAppReview();

  static const std::string& afInstaller();
  static void set_afInstaller(std::string value);
  static const std::string& afInfo();
  static void set_afInfo(std::string value);

  // Does nothing.
  static void ShowToast(const std::string& content, float seconds);
};

}  // namespace QOR

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace QOR {

using UniqueIdHandler = std::function<void(const std::string& uniqueId)>;

// Facts about the device and the app, and a few platform services; one
// implementation per platform. Texts Java or the native side leave null read "".
class iDeviceInfo {
 public:
  virtual ~iDeviceInfo() = default;

  virtual void getUniqueId(UniqueIdHandler callback) = 0;
  virtual std::string idfa() = 0;
  virtual std::string gaid() = 0;
  virtual std::string oaid() = 0;
  virtual std::string privateId() = 0;
  virtual std::string imei() = 0;
  virtual std::string androidId() = 0;
  virtual std::string pkgName() = 0;
  virtual std::string country() = 0;
  virtual std::string brand() = 0;
  virtual std::string deviceModel() = 0;
  virtual std::string language() = 0;
  virtual bool isIpad() = 0;
  virtual std::string getNetworkType() = 0;
  virtual std::string getPhoneScreen() = 0;
  virtual std::string getOperator() = 0;
  virtual std::string getOsVersionCode() = 0;
  virtual std::string getOsVersionName() = 0;
  virtual bool getAppInstall(const std::string& pkgName) = 0;
  virtual std::string getMac() = 0;
  virtual bool isVpn() = 0;
  virtual bool isRoot() = 0;
  virtual bool isNetAgency() = 0;
  virtual std::string VersionCode() = 0;
  virtual std::string VersionName() = 0;
  virtual std::string idfv() = 0;
  virtual bool isEmulator() = 0;
  virtual std::string userAgent() = 0;
  virtual void sendMail(const std::string& mail, const std::string& subject, const std::string& content,
                        const std::vector<std::string>& ml) = 0;
  virtual void ShowAppReview() = 0;
};

// What the implementations share.
namespace device_info {

inline constexpr char kUniqueIdKey[] = "QOR_UNIQUE_ID";
inline constexpr char kPrivateIdKey[] = "QOR_PRIVATE_ID";

// The private id: field, else the stored one, else a new GUID that is stored
// (and kept in field). Made once per installation.
std::string PrivateId(std::string& field);
// The support mail's body: version, unique id, then the player's text.
std::string MailBody(const std::string& version, const std::string& uniqueId, const std::string& content);

}  // namespace device_info

}  // namespace QOR

#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace QOR {

// The SDK's configuration record, a resource of the game ("QORConfig"),
// loaded on first use. Getters are static and read Instance().
class QORConfig {
 public:
  std::string sdk_Version_Name;
  std::string sdk_Version_Code;
  std::string serverUrl;
  std::string statUrl;
  std::string appKey;
  std::string appSecret;
  std::string pevAppId;
  std::string afDevKey;
  std::string iosAppId;
  std::string oneLinkID;
  bool useLocalValueConfig = false;
  bool forceLocalValueConfig = false;
  std::string localValueConfig;
  std::string maxAppKey;  // the ad network's app key, encrypted under the ServerUrl key
  std::string insUnitId;
  std::string videoUnitId;
  std::string bannerUnitId;
  std::string openUnitId;
  bool debug = false;
  bool printLog = false;

  // Loads the resource when none is held. A missing or unreadable resource
  // logs an error and leaves an empty record, so start-up fails on its checks
  // rather than on a null.
  static QORConfig* Instance();
  static void set_Instance(std::shared_ptr<QORConfig> config);
  // The configuration resource as stored, neither held nor checked: for a
  // caller that changes it before it is used. Null, with an error logged,
  // when it is missing or unreadable.
  static std::shared_ptr<QORConfig> FromResource();

  // Throws when j is not an object or a present field has the wrong type.
  static std::shared_ptr<QORConfig> FromJson(const nlohmann::json& j);

  static std::string ServerUrl();
  static std::string StatUrl();
  static std::string MaxAppKey();
  static const std::string& AppKey() { return Instance()->appKey; }
  static const std::string& AppSecret() { return Instance()->appSecret; }
  static const std::string& PevAppId() { return Instance()->pevAppId; }
  static const std::string& AfDevKey() { return Instance()->afDevKey; }
  static const std::string& IOSAppId() { return Instance()->iosAppId; }
  static const std::string& OneLinkID() { return Instance()->oneLinkID; }
  static const std::string& VideoUnitId() { return Instance()->videoUnitId; }
  static const std::string& InsUnitId() { return Instance()->insUnitId; }
  static const std::string& BannerUnitId() { return Instance()->bannerUnitId; }
  static const std::string& OpenUnitId() { return Instance()->openUnitId; }
  static const std::string& LocalValueConfig() { return Instance()->localValueConfig; }
  static bool IsDebug() { return Instance()->debug; }
  static bool IsPrintLog() { return Instance()->printLog; }
  static bool UseLocalValueConfig() { return Instance()->useLocalValueConfig; }
  static bool ForceLocalValueConfig() { return Instance()->forceLocalValueConfig; }
  static constexpr std::string_view SDKVersionName() { return "2.8.3"; }
  static constexpr std::string_view SDKVersionCode() { return "5"; }

  // Copies the thirteen text fields of json into Instance(); false, and no
  // exception, when json is not a configuration.
  bool InitByJson(const std::string& json);

  // For the start-up log: the two secrets are masked.
  std::string ToString() const;

  static std::string NormaliseServerUrl(const std::string& url);
  static std::string NormaliseStatUrl(const std::string& url);
};

}  // namespace QOR

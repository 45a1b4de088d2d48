#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

// Stand-ins for the SDK reads of the game's records until the SDK facade and
// NetConfigMgr land: the module configuration's typed readers, the device
// language and the user record's country. They answer as the real ones will
// (a missing module or member gives a default T, with a warning); the values
// are plain settings here, reset with every engine. The SDK replaces this file.
namespace zemora::sdk_placeholder {

struct SdkReads {
  // Module name -> the module's JSON text, as NetConfigMgr.modules holds it.
  std::map<std::string, std::string> modules;
  // QORSDK.GetLanguage().
  std::string language = "en";
  // QORSDK.Instance.GetUserInfo().Country; empty when there is no user record.
  std::string userCountry;

  static SdkReads& Get();
};

// NetConfigMgr.GetModuleJson: the module's text, or empty (with a warning).
std::string GetModuleJson(const std::string& module);

// NetConfigMgr.GetExtraConfig<T>: the module's JSON read as T; a default T
// when the module is missing.
template <class T>
T GetExtraConfig(const std::string& module) {
  std::string text = GetModuleJson(module);
  if (text.empty()) return T{};
  return nlohmann::json::parse(text).get<T>();
}

// NetConfigMgr.GetObjectConfig<T> for a record T: the member of the module's
// object read as T; a default T when the module or the member is missing.
template <class T>
T GetObjectConfig(const std::string& module, const std::string& member) {
  std::string text = GetModuleJson(module);
  if (text.empty()) return T{};
  auto doc = nlohmann::json::parse(text);
  if (!doc.is_object() || !doc.contains(member)) return T{};
  return doc.at(member).get<T>();
}

std::string GetLanguage();
std::string GetUserCountry();

}  // namespace zemora::sdk_placeholder

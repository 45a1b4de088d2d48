#pragma once
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Event.h"
#include "sdk/http/HttpRecords.h"

namespace QOR {

// The SDK's module configuration: module name -> JSON text, from the
// strategy service, else the game configuration service, else QORConfig's
// local document (Base64 of gzip of {"moduleConfigs":[{name, extraJson}]}).
class NetConfigMgr {
 public:
  // Not loaded and empty with every engine.
  static bool& loaded();
  static std::map<std::string, std::string>& modules();

  // Calls back exactly once, with whether a module configuration is loaded.
  static void FetchNetConfig(std::function<void(bool)> callback);
  // Replaces modules with the document's entries (the first of a name wins,
  // null ones are skipped). An empty or undecodable document logs an error,
  // changes nothing and gives false.
  static bool LoadNetConfig(const std::string& text);
  // Raised after each document has loaded: a reader that read its module
  // before (the game goes on without a late SDK) reads it again.
  static engine::Event<>& ModuleConfigLoaded();
  // The module's JSON text; nothing, with a log, before a load or for an unknown module.
  static std::optional<std::string> GetModuleJson(const std::string& name);

  // The module's JSON read as T (from QOR::Json). A missing module or a
  // document that is no T gives T{} and a log.
  template <class T>
  static T GetExtraConfig(const std::string& module) {
    std::optional<std::string> text = GetModuleJson(module);
    if (!text) return T{};
    try {
      return Json::parse(*text).template get<T>();
    } catch (const std::exception& e) {
      LogUnreadable(module, "", e.what());
      return T{};
    }
  }

  // One member of the module's JSON object: text as its text, int
  // converted, float and double parsed from its invariant text, any other T
  // read from its text as JSON. Missing or unconvertible: T{} and a log.
  template <class T>
  static T GetObjectConfig(const std::string& module, const std::string& configName) {
    std::optional<Json> member = ObjectMember(module, configName);
    if (!member) return T{};
    try {
      if constexpr (std::is_same_v<T, std::string>) {
        return MemberText(*member);
      } else if constexpr (std::is_same_v<T, int>) {
        if (int v = 0; ToInt(*member, v)) return v;
      } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (T v = 0; ParseInvariant(MemberText(*member), v)) return v;
      } else {
        return Json::parse(MemberText(*member)).template get<T>();
      }
      LogUnreadable(module, configName, "not a number");
    } catch (const std::exception& e) {
      LogUnreadable(module, configName, e.what());
    }
    return T{};
  }

 private:
  static std::optional<Json> ObjectMember(const std::string& module, const std::string& configName);
  static std::string MemberText(const Json& member);
  static bool ToInt(const Json& member, int& out);
  static bool ParseInvariant(const std::string& text, float& out);
  static bool ParseInvariant(const std::string& text, double& out);
  static void LogUnreadable(const std::string& module, const std::string& configName, const char* why);
};

}  // namespace QOR

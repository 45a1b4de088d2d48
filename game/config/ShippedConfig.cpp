/*
 * The SDK's packed local document is decompressed and parsed into a map from module name to JSON,
 * and copies of its parts are handed out. Module() and Member() both reach the map through Held(),
 * which decodes on first use. A failure ends in a log and a null or an empty map, not in an
 * exception from the decoding.
 */
#include "game/config/ShippedConfig.h"

#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "sdk/QORConfig.h"
#include "sdk/util/StringCategory.h"

namespace zemora {
namespace {

using Modules = std::map<std::string, nlohmann::json>;

engine::PerEngine<std::optional<Modules>> held_records;
std::optional<Modules>& held = *held_records;

// As NetConfigMgr.LoadNetConfig reads it: the first entry of a name wins.
Modules Decode(const std::string& document) {
  auto config = nlohmann::json::parse(QOR::StringCategory::Decompress(document, true));
  Modules modules;
  for (const auto& entry : config.at("moduleConfigs")) {
    auto name = entry.find("name");
    auto extra = entry.find("extraJson");
    // An entry without a text name or without a value is skipped alone, and the remaining modules
    // still load. A missing "moduleConfigs" throws instead and costs the whole document.
    if (name == entry.end() || !name->is_string() || extra == entry.end() || extra->is_null()) continue;
    modules.emplace(name->get<std::string>(), *extra);
  }
  return modules;
}

Modules Load() {
  const std::string& document = QOR::QORConfig::LocalValueConfig();
  if (document.empty()) {
    engine::Log::Error("ShippedConfig: the SDK configuration carries no local module configuration");
    return {};
  }
  try {
    return Decode(document);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ShippedConfig: the local module configuration cannot be read: ") + e.what());
    return {};
  }
}

const Modules& Held() {
  // An empty map from a failed load is held too, so the document is not decoded again and each
  // later lookup logs its own missing module.
  if (!held) held = Load();
  return *held;
}

}  // namespace

nlohmann::json ShippedConfig::Module(const std::string& name) {
  const auto& modules = Held();
  auto it = modules.find(name);
  if (it == modules.end()) {
    engine::Log::Error("ShippedConfig: the shipped configuration has no module \"" + name + "\"");
    return nullptr;
  }
  return it->second;
}

nlohmann::json ShippedConfig::Member(const std::string& module, const std::string& member) {
  nlohmann::json doc = Module(module);
  if (doc.is_null()) return nullptr;
  if (!doc.is_object() || !doc.contains(member)) {
    engine::Log::Error("ShippedConfig: the shipped module \"" + module + "\" has no member \"" + member + "\"");
    return nullptr;
  }
  return doc.at(member);
}

}  // namespace zemora

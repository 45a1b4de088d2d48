#include "sdk/http/api/NetConfigMgr.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/text/NumberParse.h"
#include "sdk/QORConfig.h"
#include "sdk/QORLog.h"
#include "sdk/http/HttpStrategy.h"
#include "sdk/http/ProtocolTexts.h"
#include "sdk/http/api/HttpGame.h"
#include "sdk/http/api/NetConfigRecords.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

const std::string kStrategyCode(Protocol::kModuleConfigStrategyCode);
const std::string kStrategyKey(Protocol::kModuleConfigKey);
const std::string kGameCode(Protocol::kModuleConfigGameCode);

using Callback = std::shared_ptr<std::function<void(bool)>>;

void Finish(const Callback& callback, bool loaded) {
  if (*callback) (*callback)(loaded);
}

// Every matching entry loads in order, so the last document's modules stay;
// the caller hears once, after the scan.
bool LoadFromStrategy(const std::vector<VokData>& datas) {
  bool loaded_now = false;
  for (const VokData& entry : datas) {
    for (const VokKeyValue& field : entry.fields) {
      if (field.fkey != kStrategyKey || field.fvalue.empty()) continue;
      QORLog::Info("[netconfig] module configuration from strategy " + entry.vid);
      // A strategy whose document did not load is not the one in effect.
      if (!NetConfigMgr::LoadNetConfig(field.fvalue)) continue;
      Analytics::UpdateStrategyID(entry.vid);
      loaded_now = true;
    }
  }
  return loaded_now;
}

void FetchFromGameConfig(const Callback& callback) {
  auto fall_back = [callback](bool ok, const std::vector<GameConfig>* configs) {
    bool loaded_now = false;
    if (ok && configs) {
      for (const GameConfig& config : *configs) {
        std::string text = config.ContentText();
        if (config.bCode == kGameCode && !text.empty()) loaded_now |= NetConfigMgr::LoadNetConfig(text);
      }
    }
    if (!loaded_now && !QORConfig::LocalValueConfig().empty()) {
      QORLog::Info("[netconfig] module configuration from the local document");
      NetConfigMgr::LoadNetConfig(QORConfig::LocalValueConfig());
    }
    Finish(callback, NetConfigMgr::loaded());
  };
  HttpGame* game = HttpGame::Instance();
  if (game) {
    game->FetchConfig(kGameCode, fall_back);
  } else {
    fall_back(false, nullptr);
  }
}

}  // namespace

bool& NetConfigMgr::loaded() {
  static engine::PerEngine<bool> value;
  return *value;
}

std::map<std::string, std::string>& NetConfigMgr::modules() {
  static engine::PerEngine<std::map<std::string, std::string>> value;
  return *value;
}

engine::Event<>& NetConfigMgr::ModuleConfigLoaded() {
  static engine::PerEngine<engine::Event<>> value;
  return *value;
}

void NetConfigMgr::FetchNetConfig(std::function<void(bool)> callback) {
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
  if (!QORConfig::UseLocalValueConfig()) {
    loaded() = false;
    Finish(shared, false);
    return;
  }
  if (QORConfig::ForceLocalValueConfig()) {
    LoadNetConfig(QORConfig::LocalValueConfig());
    QORLog::Info("[netconfig] module configuration forced to the local document");
    loaded() = true;
    Finish(shared, true);
    return;
  }
  auto from_strategy = [shared](bool ok, const std::vector<VokData>* datas) {
    if (ok && datas && LoadFromStrategy(*datas)) {
      Finish(shared, true);
    } else {
      FetchFromGameConfig(shared);
    }
  };
  HttpStrategy* strategy = HttpStrategy::Instance();
  if (strategy) {
    strategy->Fetch(kStrategyCode, from_strategy);
  } else {
    from_strategy(false, nullptr);
  }
}

bool NetConfigMgr::LoadNetConfig(const std::string& text) {
  if (text.empty()) {
    QORLog::Error("[netconfig] module configuration document is empty");
    return false;
  }
  engine::Log::Warning(text);
  NetConfig config;
  try {
    Json::parse(StringCategory::Decompress(text, true)).get_to(config);
  } catch (const std::exception& e) {
    QORLog::Error(std::string("[netconfig] module configuration document does not decode: ") + e.what());
    return false;
  }
  std::map<std::string, std::string> next;
  for (const NetModuleConfig& module : config.moduleConfigs) {
    if (module.extraJson.is_null() || next.count(module.name)) continue;
    next.emplace(module.name, module.extraJson.dump());
  }
  modules() = std::move(next);
  loaded() = true;
  ModuleConfigLoaded().Invoke();
  return true;
}

std::optional<std::string> NetConfigMgr::GetModuleJson(const std::string& name) {
  if (!loaded()) {
    QORLog::LogWarning("[netconfig] module configuration is not loaded yet");
    return std::nullopt;
  }
  auto it = modules().find(name);
  if (it == modules().end()) {
    QORLog::Error("[netconfig] module " + name + " is not configured");
    return std::nullopt;
  }
  return it->second;
}

std::optional<Json> NetConfigMgr::ObjectMember(const std::string& module, const std::string& configName) {
  std::optional<std::string> text = GetModuleJson(module);
  if (!text || text->empty()) return std::nullopt;
  Json object = Json::parse(*text, nullptr, false);
  if (!object.is_object() || !object.contains(configName)) {
    QORLog::Error("[netconfig] module " + module + " has no member " + configName);
    return std::nullopt;
  }
  return object[configName];
}

std::string NetConfigMgr::MemberText(const Json& member) {
  if (member.is_string()) return member.get<std::string>();
  return member.dump();
}

bool NetConfigMgr::ToInt(const Json& member, int& out) {
  if (member.is_number_integer()) {
    auto v = member.get<std::int64_t>();
    if (member.is_number_unsigned() && member.get<std::uint64_t>() > std::numeric_limits<int>::max()) return false;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (member.is_number_float()) {
    double v = std::nearbyint(member.get<double>());  // ties to even, as the platform's conversion
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  return member.is_string() && engine::TryParseInt(member.get<std::string>(), out);
}

bool NetConfigMgr::ParseInvariant(const std::string& text, float& out) { return engine::TryParseFloat(text, out); }
bool NetConfigMgr::ParseInvariant(const std::string& text, double& out) { return engine::TryParseDouble(text, out); }

void NetConfigMgr::LogUnreadable(const std::string& module, const std::string& configName, const char* why) {
  QORLog::Error("[netconfig] module " + module + (configName.empty() ? "" : " member " + configName) +
                " does not read: " + why);
}

}  // namespace QOR

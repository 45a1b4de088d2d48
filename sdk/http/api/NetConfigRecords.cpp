#include "sdk/http/api/NetConfigRecords.h"

#include <stdexcept>

namespace QOR {

void to_json(Json& j, const GameConfigRequestBean& r) {
  to_json(j, static_cast<const BaseRequestBean&>(r));
  j["appVersion"] = r.appVersion;
  j["conversionSource"] = r.conversionSource;
  j["bizCodes"] = r.bizCodes;
  j["conversionExtra"] = r.conversionExtra;
  j["tempInt"] = r.tempInt;
}

std::string GameConfig::ContentText() const {
  if (configContent.is_string()) return configContent.get<std::string>();
  if (configContent.is_null()) return {};
  return configContent.dump();
}

void from_json(const Json& j, GameConfig& r) {
  ReadMember(j, "bCode", r.bCode);
  if (auto it = j.find("configContent"); it != j.end()) r.configContent = *it;
  ReadMember(j, "tempInt", r.tempInt);
}

void from_json(const Json& j, GameConfigList& r) {
  ReadMember(j, "list", r.list);
  ReadMember(j, "tempInt", r.tempInt);
}

void from_json(const Json& j, GameConfigResponse& r) {
  from_json(j, static_cast<BaseResponseBean&>(r));
  ReadMember(j, "data", r.data);
  ReadMember(j, "tempInt", r.tempInt);
}

void to_json(Json& j, const VokRequestBean& r) {
  to_json(j, static_cast<const BaseRequestBean&>(r));
  j["bizCodes"] = r.bizCodes;
  j["gaid"] = r.gaid;
  j["androidId"] = r.androidId;
  j["oaid"] = r.oaid;
  j["imei"] = r.imei;
  j["idfa"] = r.idfa;
  j["idfv"] = r.idfv;
  j["pkgName"] = r.pkgName;
  j["sdkVersionCode"] = r.sdkVersionCode;
  j["versionName"] = r.versionName;
  j["versionCode"] = r.versionCode;
  j["country"] = r.country;
  j["brand"] = r.brand;
  j["deviceModel"] = r.deviceModel;
  j["language"] = r.language;
  j["extra"] = r.extra;
  j["tempInt"] = r.tempInt;
}

void from_json(const Json& j, VokKeyValue& r) {
  ReadMember(j, "fkey", r.fkey);
  ReadMember(j, "fvalue", r.fvalue);
  ReadMember(j, "tempInt", r.tempInt);
}

void from_json(const Json& j, VokData& r) {
  ReadMember(j, "vid", r.vid);
  ReadMember(j, "fields", r.fields);
  ReadMember(j, "tempInt", r.tempInt);
}

void from_json(const Json& j, VokResponseBean& r) {
  from_json(j, static_cast<BaseResponseBean&>(r));
  ReadMember(j, "data", r.data);
  ReadMember(j, "tempInt", r.tempInt);
}

void from_json(const Json& j, NetModuleConfig& r) {
  ReadMember(j, "name", r.name);
  if (auto it = j.find("extraJson"); it != j.end()) r.extraJson = *it;
}

void from_json(const Json& j, NetConfig& r) {
  // A document whose module list cannot be read is refused whole: what was
  // loaded before stays.
  using namespace engine::json_read;
  if (!j.is_object()) throw std::invalid_argument("the module configuration is not a JSON object");
  if (TryReadMember(j, "moduleConfigs", r.moduleConfigs) == MemberRead::Unreadable) {
    throw std::invalid_argument(UnreadableMember<std::vector<NetModuleConfig>>(j, "moduleConfigs"));
  }
}

}  // namespace QOR

#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/http/HttpRecords.h"

namespace QOR {

// The records of the game configuration and strategy services, and of the
// module configuration document they carry.

struct GameConfigRequestBean : BaseRequestBean {
  std::string appVersion;
  std::string conversionSource;
  std::string bizCodes;
  std::string conversionExtra;
  int tempInt = 0;
};
void to_json(Json& j, const GameConfigRequestBean& r);

struct GameConfig {
  std::string bCode;
  Json configContent;  // any JSON value; the service sends text
  int tempInt = 0;
  // The content as text: a JSON text as it is, "" for null, other values as JSON.
  std::string ContentText() const;
};
void from_json(const Json& j, GameConfig& r);

struct GameConfigList {
  std::vector<GameConfig> list;
  int tempInt = 0;
};
void from_json(const Json& j, GameConfigList& r);

struct GameConfigResponse : BaseResponseBean {
  std::optional<GameConfigList> data;
  int tempInt = 0;
};
void from_json(const Json& j, GameConfigResponse& r);

struct VokRequestBean : BaseRequestBean {
  std::string bizCodes;
  std::string gaid;
  std::string androidId;
  std::string oaid;
  std::string imei;
  std::string idfa;
  std::string idfv;
  std::string pkgName;
  std::string sdkVersionCode;
  std::string versionName;
  std::string versionCode;
  std::string country;
  std::string brand;
  std::string deviceModel;
  std::string language;
  Json extra = Json::object();  // ordered: the keys go out in the order added
  int tempInt = 0;
};
void to_json(Json& j, const VokRequestBean& r);

struct VokKeyValue {
  std::string fkey;
  std::string fvalue;
  int tempInt = 0;
};
void from_json(const Json& j, VokKeyValue& r);

struct VokData {
  std::string vid;  // the strategy id
  std::vector<VokKeyValue> fields;
  int tempInt = 0;
};
void from_json(const Json& j, VokData& r);

struct VokResponseBean : BaseResponseBean {
  std::optional<std::vector<VokData>> data;
  int tempInt = 0;
};
void from_json(const Json& j, VokResponseBean& r);

struct NetModuleConfig {
  std::string name;
  Json extraJson;  // any JSON value; null entries are skipped
};
void from_json(const Json& j, NetModuleConfig& r);

struct NetConfig {
  std::vector<NetModuleConfig> moduleConfigs;
};
void from_json(const Json& j, NetConfig& r);

using OnGameConfigCompleted = std::function<void(bool success, const std::vector<GameConfig>* configs)>;
using OnStrategyCompleted = std::function<void(bool success, const std::vector<VokData>* datas)>;

}  // namespace QOR

#include "sdk/http/api/BigData.h"

namespace QOR {

void to_json(Json& j, const BigData& r) {
  to_json(j, static_cast<const BaseRequestBean&>(r));
  j["cst"] = r.cst;
  j["tableName"] = r.tableName;
  j["versioncode"] = r.versioncode;
  j["logContent"] = r.logContent;
}

}  // namespace QOR

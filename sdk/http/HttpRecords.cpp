#include "sdk/http/HttpRecords.h"

#include <utility>

#include "engine/core/Random.h"
#include "sdk/QORLog.h"

namespace QOR {

std::string RandomNonceText() { return std::to_string(engine::Random::Range(0, 999999)); }

BaseRequestBean::BaseRequestBean() : random(RandomNonceText()) {}

void to_json(Json& j, const BaseRequestBean& r) {
  if (!j.is_object()) j = Json::object();
  j["random"] = r.random;
  j["new"] = OptionalText(r.new_);
  j["method"] = OptionalText(r.method);
}

void from_json(const Json& j, BaseResponseBean& r) {
  ReadMember(j, "code", r.code);
  ReadMember(j, "msg", r.msg);
}

void WarnUnreadableMember(const std::string& message) {
  QORLog::LogWarning("[json] " + message + "; it keeps its default");
}

void from_json(const Json& j, BaseJsonResponseBean& r) {
  from_json(j, static_cast<BaseResponseBean&>(r));
  if (auto it = j.find("data"); it != j.end()) r.data = *it;
}

void from_json(Json&& j, BaseJsonResponseBean& r) {
  from_json(j, static_cast<BaseResponseBean&>(r));
  if (auto it = j.find("data"); it != j.end()) r.data = std::move(*it);
}

}  // namespace QOR

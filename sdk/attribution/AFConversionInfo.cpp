/*
 * Decides whether a record counts as organic and converts records to and from the JSON kept in the
 * settings store.
 */
#include "sdk/attribution/AFConversionInfo.h"

namespace QOR {

bool AFConversionInfo::IsOrganic() {
  if (source.empty()) source = std::string(kOrganic);
  return source == kOrganic;
}

void to_json(Json& j, const AFConversionInfo& r) {
  j = Json::object();
  j["received"] = r.received;
  j["error"] = r.error;
  j["rawData"] = r.rawData;
  j["source"] = r.source;
  j["sourceDetail"] = r.sourceDetail;
  j["extraValue"] = r.extraValue;
  j["specialSourceValue"] = r.specialSourceValue;
}

void from_json(const Json& j, AFConversionInfo& r) {
  if (!j.is_object()) throw std::runtime_error("the attribution record is not a JSON object");
  // Reading goes into a fresh record that is moved over at the end, so when a member throws, the
  // caller's record is unchanged.
  AFConversionInfo read;
  read.received = j.value("received", false);
  read.error = j.value("error", std::string());
  read.rawData = j.value("rawData", std::string());
  read.source = j.value("source", std::string());
  read.sourceDetail = j.value("sourceDetail", std::string());
  read.extraValue = j.value("extraValue", std::string());
  read.specialSourceValue = j.value("specialSourceValue", std::string());
  r = std::move(read);
}

}  // namespace QOR

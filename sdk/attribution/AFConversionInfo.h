#pragma once
#include <string>
#include <string_view>

#include "sdk/http/HttpRecords.h"

namespace QOR {

// The attribution record: built from the attribution SDK's conversion data
// (or its failure) and, once attributed, kept in the settings store for good.
// The JSON member names are the field names; stored records rely on them.
struct AFConversionInfo {
  // The source of an organic install, of a record with no source, and of the
  // default record: one text, so that a default can never read as attributed.
  static constexpr std::string_view kOrganic = "Organic";

  bool received = false;  // false for a record built from a failure
  std::string error;
  std::string rawData;
  std::string source;
  std::string sourceDetail;
  std::string extraValue;
  std::string specialSourceValue;

  // Fills an empty source with the organic text first, as the readers of
  // the record expect to find one.
  bool IsOrganic();
};

void to_json(Json& j, const AFConversionInfo& r);
// Missing members keep their defaults; a member of the wrong type throws.
void from_json(const Json& j, AFConversionInfo& r);

}  // namespace QOR

#pragma once
#include <string_view>

#include "sdk/attribution/AFConversionInfo.h"

namespace QOR {

// The cached attribution record that requests, statistics lines and the
// adapter read, apart from the adapter itself.
class ConversionRecord {
 public:
  // Settings entries (plain): the record as JSON and its source alone.
  static constexpr std::string_view kRecordKey = "QOR_AF_CONVERSION_INFO";
  static constexpr std::string_view kSourceKey = "QOR_AF_SOURCE";

  // Read from the settings store on first use; a default (organic) record
  // when nothing, or nothing readable, is stored.
  static AFConversionInfo& Cached();
  // Caches it, stores it and its source, and saves the store at once.
  static void Store(const AFConversionInfo& info);
};

}  // namespace QOR

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sdk/http/HttpRecords.h"

namespace QOR {

// One page order of an H5 ad scene: the countries it serves (comma-separated;
// empty serves every country) and the page ids in rotation order.
struct UrlsOrderConfig {
  std::string Countries;
  std::vector<int> Order;

  // "3,5,7". Items are trimmed; one that is not a decimal integer is logged
  // and skipped. An empty text leaves the order as it was.
  void SetOrder(std::string_view text);
};

void from_json(const Json& j, UrlsOrderConfig& r);
void to_json(Json& j, const UrlsOrderConfig& r);

}  // namespace QOR

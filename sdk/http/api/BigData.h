#pragma once
#include <string>

#include "sdk/http/HttpRecords.h"
#include "sdk/http/ProtocolTexts.h"

namespace QOR {

// The statistics upload record: one line, or several joined, of one table.
struct BigData : BaseRequestBean {
  std::string cst{Protocol::kStatCst};
  std::string tableName;
  int versioncode = 13;  // 13 for event lines, 15 for the profile line
  std::string logContent;
};
void to_json(Json& j, const BigData& r);

}  // namespace QOR

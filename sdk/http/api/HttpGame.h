#pragma once
#include <string>

#include "sdk/http/BaseHttp.h"
#include "sdk/http/api/NetConfigRecords.h"

namespace QOR {

// The game configuration client: configuration documents by business code.
class HttpGame : public BaseHttp<HttpGame> {
 public:
  void Init();
  std::string Encrypt(const std::string& text) override;
  std::string Decrypt(const std::string& text) override;

  // Succeeds on code 0 with a non-empty list; the pipeline's own flag is not read.
  void FetchConfig(const std::string& bizCodes, OnGameConfigCompleted completeAction);
};

}  // namespace QOR

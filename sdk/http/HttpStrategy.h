#pragma once
#include <string>

#include "sdk/http/BaseHttp.h"
#include "sdk/http/NetConfigRecords.h"

namespace QOR {

// The strategy service client: key/value entries by business code, each
// entry with its strategy id.
class HttpStrategy : public BaseHttp<HttpStrategy> {
 public:
  void Init();
  std::string Encrypt(const std::string& text) override;
  std::string Decrypt(const std::string& text) override;

  // The device facts and the extra dictionary the service chooses by.
  VokRequestBean BuildVokRequest(const std::string& bizCodes) const;
  // Succeeds when the pipeline does and data is there; an empty list succeeds.
  void Fetch(const std::string& bizCodes, OnStrategyCompleted completeAction);
};

}  // namespace QOR

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "sdk/QORUserInfo.h"
#include "sdk/http/BaseHttp.h"
#include "sdk/http/api/NetConfigRecords.h"

namespace QOR {

// The strategy service client: key/value entries by business code, each
// entry with its strategy id.
class HttpStrategy : public BaseHttp<HttpStrategy> {
 public:
  // The user record the request's extra values come from, handed in by
  // start-up; none until then.
  static inline std::function<std::shared_ptr<QORUserInfo>()> UserSource;

  void Init();
  std::string Encrypt(const std::string& text) override;
  std::string Decrypt(const std::string& text) override;

  // The device facts and the extra dictionary the service chooses by.
  VokRequestBean BuildVokRequest(const std::string& bizCodes) const;
  // Succeeds when the pipeline does and data is there; an empty list succeeds.
  void Fetch(const std::string& bizCodes, OnStrategyCompleted completeAction);
};

}  // namespace QOR

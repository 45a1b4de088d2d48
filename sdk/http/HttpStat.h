#pragma once
#include <functional>
#include <string>

#include "sdk/http/BaseHttp.h"
#include "sdk/http/BigData.h"

namespace QOR {

// The statistics client. Its payload key derives from the statistics
// address when one is configured.
class HttpStat : public BaseHttp<HttpStat> {
 public:
  // The raw statUrl decides: QORConfig::StatUrl() of an empty one is
  // "https://", never empty.
  void Init();
  std::string Encrypt(const std::string& text) override;
  std::string Decrypt(const std::string& text) override;

  // Stamps data's method and new with the statistics texts and sends it;
  // completeAction hears transport success and code 0.
  void SendEvent(BigData& data, std::function<void(bool)> completeAction);
};

}  // namespace QOR

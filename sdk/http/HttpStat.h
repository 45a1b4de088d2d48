#pragma once
#include <functional>
#include <string>

#include "sdk/http/BaseHttp.h"
#include "sdk/http/api/BigData.h"

namespace QOR {

// How the statistics service took one record. Only an acceptance or an answer
// the service itself gave (an envelope with a non-zero code, an HTTP error
// status) is definite; a transport failure or a timeout says nothing about
// whether the record arrived.
enum class StatOutcome { Accepted, Refused, Unanswered };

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
  // The same, telling a refusal from a request that got no answer.
  void SendEventFor(BigData& data, std::function<void(StatOutcome)> completeAction);
};

}  // namespace QOR

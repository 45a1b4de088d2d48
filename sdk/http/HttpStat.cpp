#include "sdk/http/HttpStat.h"

#include "sdk/QORConfig.h"
#include "sdk/http/ClientHeaders.h"
#include "sdk/util/EncryUtil.h"

namespace QOR {
namespace {

// Tells an envelope that was read from a failure before any answer came.
struct StatAnswer : BaseResponseBean {
  bool read = false;
};
void from_json(const Json& j, StatAnswer& r) {
  from_json(j, static_cast<BaseResponseBean&>(r));
  r.read = true;
}

// A failed transfer carries the HTTP status as its code when the service sent one.
bool IsHttpErrorStatus(int code) { return code >= 400 && code <= 599; }

}  // namespace

void HttpStat::Init() {
  BaseUrl = QORConfig::Instance()->statUrl.empty() ? QORConfig::ServerUrl() : QORConfig::StatUrl();
  ClientHeaders::SetFixed(*this);
  ClientHeaders::SetCredentials(*this);
}

std::string HttpStat::Encrypt(const std::string& text) {
  return EncryUtil::EncryData(text, BaseUrl, EncryUtil::EntryType::AES);
}

std::string HttpStat::Decrypt(const std::string& text) {
  return EncryUtil::DecrypData(text, BaseUrl, EncryUtil::EntryType::AES);
}

void HttpStat::SendEvent(BigData& data, std::function<void(bool)> completeAction) {
  SendEventFor(data, [completeAction = std::move(completeAction)](StatOutcome outcome) {
    if (completeAction) completeAction(outcome == StatOutcome::Accepted);
  });
}

void HttpStat::SendEventFor(BigData& data, std::function<void(StatOutcome)> completeAction) {
  data.method = std::string(Protocol::kMethodStat);
  data.new_ = std::string(Protocol::kEnvelopeNew);
  SendRequest<StatAnswer>(
      data, std::string(Protocol::kApiStat),
      [completeAction = std::move(completeAction)](bool ok, const StatAnswer& answer) {
        if (!completeAction) return;
        if (ok) {
          completeAction(StatOutcome::Accepted);
        } else if (answer.read || IsHttpErrorStatus(answer.code)) {
          completeAction(StatOutcome::Refused);
        } else {
          completeAction(StatOutcome::Unanswered);
        }
      },
      Protocol::kMethodBody, RequestTimeoutSeconds());
}

}  // namespace QOR

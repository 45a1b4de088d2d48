#include "sdk/http/HttpStat.h"

#include "sdk/QORConfig.h"
#include "sdk/http/ClientHeaders.h"
#include "sdk/util/EncryUtil.h"

namespace QOR {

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
  data.method = std::string(Protocol::kMethodStat);
  data.new_ = std::string(Protocol::kEnvelopeNew);
  SendRequest<BaseResponseBean>(
      data, std::string(Protocol::kApiStat),
      [completeAction = std::move(completeAction)](bool ok, const BaseResponseBean&) {
        if (completeAction) completeAction(ok);
      },
      Protocol::kMethodBody, RequestTimeoutSeconds);
}

}  // namespace QOR

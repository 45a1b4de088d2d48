#include "sdk/http/api/HttpGame.h"

#include "engine/core/Application.h"
#include "sdk/QORConfig.h"
#include "sdk/attribution/ConversionRecord.h"
#include "sdk/http/ClientHeaders.h"
#include "sdk/util/EncryUtil.h"

namespace QOR {

void HttpGame::Init() {
  BaseUrl = QORConfig::ServerUrl();
  ClientHeaders::SetFixed(*this);
  ClientHeaders::SetCredentials(*this);
  ClientHeaders::SetAppVersion(*this);
  ClientHeaders::SetEmpty(*this);
}

std::string HttpGame::Encrypt(const std::string& text) {
  return EncryUtil::EncryData(text, BaseUrl, EncryUtil::EntryType::AES);
}

std::string HttpGame::Decrypt(const std::string& text) {
  return EncryUtil::DecrypData(text, BaseUrl, EncryUtil::EntryType::AES);
}

void HttpGame::FetchConfig(const std::string& bizCodes, OnGameConfigCompleted completeAction) {
  GameConfigRequestBean r;
  r.appVersion = engine::Application::version();
  const AFConversionInfo& conversion = ConversionRecord::Cached();
  r.conversionSource = conversion.source;
  r.conversionExtra = conversion.extraValue;
  r.bizCodes = bizCodes;
  r.method = std::string(Protocol::kMethodGameConfig);
  r.new_ = std::string(Protocol::kEnvelopeNew);
  SendRequest<GameConfigResponse>(
      r, std::string(Protocol::kApiGameConfig),
      [bizCodes, completeAction = std::move(completeAction)](bool, const GameConfigResponse& response) {
        const std::vector<GameConfig>* list = nullptr;
        if (response.code == 0) {
          if (response.data && !response.data->list.empty()) {
            list = &response.data->list;
          } else {
            QORLog::Error("[game] no configuration for: " + bizCodes);
          }
        }
        if (completeAction) completeAction(list != nullptr, list);
      },
      Protocol::kMethodBody, RequestTimeoutSeconds());
}

}  // namespace QOR

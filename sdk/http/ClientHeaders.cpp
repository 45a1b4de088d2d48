#include "sdk/http/ClientHeaders.h"

#include <string>

#include "engine/core/Application.h"
#include "sdk/QORConfig.h"
#include "sdk/http/BaseHttp.h"
#include "sdk/util/Crypto.h"

namespace QOR::ClientHeaders {

void SetFixed(HttpClientBase& client) {
  client.SetRequestHeader(std::string(Protocol::kHeaderFixed), std::string(Protocol::kHeaderFixedValue));
}

void SetCredentials(HttpClientBase& client) {
  std::string pair = QORConfig::AppKey() + std::string(Protocol::kCredentialsSeparator) + QORConfig::AppSecret();
  client.SetRequestHeader(std::string(Protocol::kHeaderCredentials),
                          std::string(Protocol::kCredentialsPrefix) + Crypto::Base64Encode(pair));
}

void SetAppVersion(HttpClientBase& client) {
  client.SetRequestHeader(std::string(Protocol::kHeaderAppVersion), engine::Application::version());
}

void SetEmpty(HttpClientBase& client) { client.SetRequestHeader(std::string(Protocol::kHeaderEmpty), ""); }

}  // namespace QOR::ClientHeaders

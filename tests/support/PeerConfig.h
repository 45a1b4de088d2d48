#pragma once
#include <memory>
#include <string>

#include "sdk/QORConfig.h"

namespace QOR::testing {

// The SDK configuration that the peer server's test keys accept, at url.
// Header-only: only tests that link the system include it.
inline std::shared_ptr<QORConfig> PeerConfig(const std::string& url) {
  auto config = std::make_shared<QORConfig>();
  config->serverUrl = url;
  config->appKey = "zemora-app-key";
  config->appSecret = "zemora-app-secret";
  config->pevAppId = "zemora-pev";
  config->afDevKey = "zemora-test-dev-key";
  return config;
}

}  // namespace QOR::testing

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/Ad.h"
#include "sdk/QORConfig.h"
#include "sdk/util/EncryUtil.h"

namespace ads_test {

constexpr const char* kMaxKey = "zemora-max-test-key";

// A configuration with a MAX key (empty: none) and one unit id per format:
// "rv", "in", "bn", "op".
inline void UseAdConfig(const std::string& maxKey = kMaxKey) {
  auto config = std::make_shared<QOR::QORConfig>();
  config->serverUrl = "https://api.zemora-games.com";
  config->appKey = "zemora-app-key";
  config->printLog = true;
  config->maxAppKey = maxKey.empty() ? "" : QOR::EncryUtil::EncryData(maxKey, "", QOR::EncryUtil::EntryType::AES);
  config->videoUnitId = "rv";
  config->insUnitId = "in";
  config->bannerUnitId = "bn";
  config->openUnitId = "op";
  QOR::QORConfig::set_Instance(config);
}

// The strategy service as the facade sees it: requests wait for an answer.
struct FakeStrategy {
  std::vector<std::pair<std::string, QOR::OnStrategyCompleted>> asked;

  void Install() {
    QOR::Ad::SetStrategyFetch(
        [this](const std::string& code, QOR::OnStrategyCompleted done) { asked.emplace_back(code, std::move(done)); });
  }
  std::vector<std::string> Codes() const {
    std::vector<std::string> out;
    for (const auto& a : asked) out.push_back(a.first);
    return out;
  }
  // Answers the oldest open request of the code.
  void Answer(const std::string& code, bool success, const std::vector<QOR::VokData>& entries) {
    for (auto it = asked.begin(); it != asked.end(); ++it) {
      if (it->first != code || !it->second) continue;
      auto done = std::move(it->second);
      it->second = nullptr;
      done(success, &entries);
      return;
    }
    FAIL() << "no open request for " << code;
  }
};

}  // namespace ads_test

#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/framework/Singletion.h"
#include "engine/core/Engine.h"
#include "engine/net/Network.h"
#include "sdk/QORConfig.h"
#include "sdk/tracking/BigDataManager.h"
#include "sdk/util/DateTime.h"
#include "tests/support/TestEngine.h"

namespace tracking_test {

inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == separator) {
      out.emplace_back();
    } else {
      out.back().push_back(c);
    }
  }
  return out;
}

// The event fields of an event line, read back by position.
struct EventFields {
  std::string time1, eventName, info, value, status, msg, id;
};
inline EventFields ReadEventLine(const std::string& line) {
  auto v = Split(line, QOR::kEventLineFormat.text);
  if (v.size() != 29) return {};
  return {v[0], v[14], v[15], v[16], v[17], v[18], v[19]};
}

// The parameters of each pending line of the event, in order, as JSON
// without the "vid" that every line carries.
inline std::vector<std::string> TrackedParameters(const std::string& eventName) {
  std::vector<std::string> out;
  for (const auto& p : QOR::Singletion<QOR::BigDataManager>::getInstance()->pending()) {
    const EventFields f = ReadEventLine(p.logs);
    if (f.eventName != eventName) continue;
    auto info = nlohmann::ordered_json::parse(f.info);
    info.erase("vid");
    out.push_back(info.dump());
  }
  return out;
}

inline void UseTestConfig() {
  auto config = std::make_shared<QOR::QORConfig>();
  config->serverUrl = "https://api.zemora-games.com";
  config->appKey = "zemora-app-key";
  config->printLog = true;
  QOR::QORConfig::set_Instance(config);
}

// Stands in for the statistics client: keeps each record and its completion
// so that a test answers it when it chooses.
struct FakeStat {
  struct Sent {
    QOR::BigData data;
    std::function<void(QOR::StatOutcome)> complete;
  };
  std::vector<Sent> sent;

  void Install() {
    QOR::BigDataManager::options().send = [this](QOR::BigData& data, std::function<void(QOR::StatOutcome)> complete) {
      sent.push_back({data, std::move(complete)});
    };
  }
  std::vector<std::string> Lines(std::size_t i) const { return Split(sent.at(i).data.logContent, QOR::kLineSeparator); }
  // false: the service refused the record.
  void Answer(std::size_t i, bool success) {
    Answer(i, success ? QOR::StatOutcome::Accepted : QOR::StatOutcome::Refused);
  }
  void Answer(std::size_t i, QOR::StatOutcome outcome) { sent.at(i).complete(outcome); }
};

// A fresh engine on a data folder of its own, on the manual clock, online,
// with the wall clock frozen at a chosen time.
class TrackingTest : public ::testing::Test {
 protected:
  TrackingTest() { Start(); }
  ~TrackingTest() override { engine_.Stop(); }

  void Start() {
    UseTestConfig();
    stat.sent.clear();
    stat.Install();
    QOR::BigDataManager::options().now = [this] { return now; };
  }
  // The process ends and a new one starts on the same data folder.
  void Restart() {
    engine_.Restart();
    Start();
  }

  std::shared_ptr<QOR::BigDataManager> Manager() { return QOR::Singletion<QOR::BigDataManager>::getInstance(); }
  engine::Engine& engine() { return *engine_; }
  void SetOnline(bool online) {
    engine::Network::set_internetReachability(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                     : engine::NetworkReachability::NotReachable);
  }
  std::vector<std::string> PendingLogs() {
    std::vector<std::string> out;
    for (const auto& p : Manager()->pending()) out.push_back(p.logs);
    return out;
  }
  std::vector<int> PendingTimes() {
    std::vector<int> out;
    for (const auto& p : Manager()->pending()) out.push_back(p.times);
    return out;
  }
  const std::string& folder() const { return engine_.folder().path(); }

  FakeStat stat;
  QOR::DateTime now = *QOR::ParseDateTime("2024-03-05 10:20:30");

 private:
  engine::testing::TestEngine engine_{engine::testing::OnPlatform(engine::RuntimePlatform::Editor)};
};

}  // namespace tracking_test

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdText.h"
#include "app/framework/Singletion.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "sdk/tracking/BigDataManager.h"
#include "tests/sdk/tracking/TrackingTestSupport.h"
#include "tests/support/TempFolder.h"

namespace ads_test {

// One tracked event as the uploader holds it.
struct TrackedEvent {
  std::string name, category, status, msg, id;
  nlohmann::ordered_json info;
  bool immediate = false;
};

// An engine on the simulated Android device with a fresh data folder at each
// Start, on the
// manual clock, online, tracking into memory, on active day 3.
class AdTest : public ::testing::Test {
 protected:
  AdTest() { Start(); }
  ~AdTest() override { engine_.reset(); }

  void Start() {
    engine_.reset();
    folder_ = std::make_unique<engine::testing::TempFolder>();
    engine::EngineOptions options = folder_->Options();
    options.application.platform = platform_;
    engine_ = std::make_unique<engine::Engine>(options);
    tracking_test::UseTestConfig();
    stat_.sent.clear();
    stat_.Install();
    engine::Network::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    QOR::AdText::SetActiveDaysSource([this] { return activeDays_; });
  }

  engine::Engine& engine() { return *engine_; }
  void Frames(int n = 1) { engine_->StepFrames(n); }

  // Queued events first, then those sent at once, each in order; only the
  // events whose name starts with prefix.
  std::vector<TrackedEvent> Events(const std::string& prefix = "") {
    std::vector<TrackedEvent> out;
    auto read = [&](const std::string& line, bool immediate) {
      tracking_test::EventFields f = tracking_test::ReadEventLine(line);
      if (f.eventName.rfind(prefix, 0) != 0) return;
      // The line writes an empty field as its placeholder.
      TrackedEvent e{f.eventName, f.value, f.status, f.msg == QOR::kEventLineFormat.placeholder ? "" : f.msg,
                     f.id,        {},      immediate};
      auto parsed = nlohmann::ordered_json::parse(f.info, nullptr, false);
      if (!parsed.is_discarded()) {
        parsed.erase("vid");
        e.info = parsed;
      }
      out.push_back(e);
    };
    for (const auto& p : QOR::Singletion<QOR::BigDataManager>::getInstance()->pending()) {
      for (const auto& line : tracking_test::Split(p.logs, QOR::kLineSeparator)) read(line, false);
    }
    // Held while offline, before a line is built.
    for (const auto& held : QOR::Singletion<QOR::BigDataManager>::getInstance()->offlineQueue()) {
      if (held.name.rfind(prefix, 0) != 0) continue;
      TrackedEvent e{held.name, held.value, std::to_string(held.status), held.msg, std::to_string(held.id), {}, false};
      auto parsed = nlohmann::ordered_json::parse(held.info, nullptr, false);
      if (!parsed.is_discarded()) e.info = parsed;
      out.push_back(e);
    }
    for (std::size_t i = 0; i < stat_.sent.size(); ++i) {
      for (const auto& line : stat_.Lines(i)) read(line, true);
    }
    return out;
  }
  std::vector<std::string> EventNames(const std::string& prefix = "") {
    std::vector<std::string> out;
    for (const auto& e : Events(prefix)) out.push_back(e.name);
    return out;
  }

  std::unique_ptr<engine::testing::TempFolder> folder_;
  engine::RuntimePlatform platform_ = engine::RuntimePlatform::Android;
  int activeDays_ = 3;
  tracking_test::FakeStat stat_;
  std::unique_ptr<engine::Engine> engine_;
  engine::LogCapture log_;
};

}  // namespace ads_test

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/framework/Singletion.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/vendor/AttributionSdk.h"
#include "sdk/QORConfig.h"
#include "sdk/tracking/BigDataManager.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerConfig.h"
#include "tests/support/PeerServer.h"
#include "tests/support/TestEngine.h"

namespace QOR::testing {

// An engine on a data folder of its own that can be restarted on the same
// folder, as a player reopening the app, with the SDK configured for a peer
// server when one runs.
class FacadeTest : public ::testing::Test {
 protected:
  void SetUp() override { StartEngine(); }
  void TearDown() override {
    engine_.Stop();
    engine::Log::SetLevel(engine::LogLevel::Info);  // start-up sets the process-wide filter
  }

  void StartServer() {
    server_ = std::make_unique<PeerServer>();
    ASSERT_TRUE(server_->started()) << "node tools/peer-server/server.js did not start";
    Configure();
  }
  void StartEngine() {
    engine_.options().application.platform = platform_;
    engine_.Restart();
    engine::AttributionSdk::Script().delayMs = 0;
    Configure();
  }
  // A fresh configuration; edit() may change it.
  template <class Edit = void (*)(QORConfig&)>
  void Configure(Edit edit = [](QORConfig&) {}) {
    auto config = PeerConfig(server_ ? server_->url() : "http://127.0.0.1:9");
    config->printLog = true;
    config->useLocalValueConfig = true;  // the module configuration comes from the service
    edit(*config);
    QORConfig::set_Instance(config);
  }

  // Steps frames until done() holds; the peer server and the stand-ins'
  // threads answer in real time.
  template <class Done>
  void PumpUntil(Done done) {
    engine::testing::PumpUntil(*engine_, done);
  }
  // Lets answers that should not come have their chance to show up.
  void Settle() { ASSERT_TRUE(engine::testing::PumpUntilIdle(*engine_, 30)); }
  // The attribution SDK's answers reach the main thread in the frame after.
  void DeliverVendorAnswers() {
    ASSERT_TRUE(engine::AttributionSdk::WaitIdle());
    engine_->StepFrames(1);
  }

  nlohmann::json ServerState() const { return nlohmann::json::parse(server_->State()); }
  void Control(const nlohmann::json& change) const { ASSERT_EQ(server_->Control(change.dump()), R"({"ok":true})"); }

  // Pending upload lines holding a text (an event name, a value).
  static std::size_t PendingWith(const std::string& text) {
    std::size_t n = 0;
    for (const auto& line : Singletion<BigDataManager>::getInstance()->pending()) {
      if (line.logs.find(text) != std::string::npos) ++n;
    }
    return n;
  }

  engine::RuntimePlatform platform_ = engine::RuntimePlatform::Android;
  std::unique_ptr<PeerServer> server_;
  engine::testing::TestEngine engine_;
  engine::LogCapture log_;
};

}  // namespace QOR::testing

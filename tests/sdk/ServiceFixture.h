#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sdk/QORConfig.h"
#include "sdk/http/HttpStat.h"
#include "sdk/http/HttpStrategy.h"
#include "sdk/http/RequestFactSources.h"
#include "sdk/http/api/HttpGame.h"
#include "sdk/http/api/HttpPEV.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerConfig.h"
#include "tests/support/PeerServer.h"

// The four service clients on one object, as start-up creates them, pointed
// at a peer server of the test's own.
class ServiceFixture : public ::testing::Test {
 protected:
  void StartServer(std::vector<std::string> flags = {}) {
    server_ = std::make_unique<PeerServer>(std::move(flags));
    ASSERT_TRUE(server_->started()) << "node tools/peer-server/server.js did not start";
    Configure(server_->url());
  }
  // A fresh configuration at url; edit() may change it before the clients Init.
  template <class Edit = void (*)(QOR::QORConfig&)>
  void Configure(
      const std::string& url, Edit edit = [](QOR::QORConfig&) {}) {
    auto config = QOR::testing::PeerConfig(url);
    edit(*config);
    QOR::QORConfig::set_Instance(config);
    auto* sdk = engine::GameObject::Create("QORSDK");
    pev_ = sdk->AddComponent<QOR::HttpPEV>();
    game_ = sdk->AddComponent<QOR::HttpGame>();
    strategy_ = sdk->AddComponent<QOR::HttpStrategy>();
    stat_ = sdk->AddComponent<QOR::HttpStat>();
    pev_->Init();
    game_->Init();
    strategy_->Init();
    stat_->Init();
    QOR::HandInRequestFacts();
  }

  // Steps frames until done() holds; the real server needs real time.
  template <class Done>
  void PumpUntil(Done done) {
    engine::testing::PumpUntil(engine_, done);
  }
  // Lets answers that should not come have their chance to show up.
  void Settle() { ASSERT_TRUE(engine::testing::PumpUntilIdle(engine_, 20)); }

  nlohmann::json ServerState() const { return nlohmann::json::parse(server_->State()); }
  void Control(const nlohmann::json& change) const { ASSERT_EQ(server_->Control(change.dump()), R"({"ok":true})"); }

  engine::Engine engine_;
  std::unique_ptr<PeerServer> server_;
  QOR::HttpPEV* pev_ = nullptr;
  QOR::HttpGame* game_ = nullptr;
  QOR::HttpStrategy* strategy_ = nullptr;
  QOR::HttpStat* stat_ = nullptr;
};

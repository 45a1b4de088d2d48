/*
 * Checks end to end, with real HTTP requests, which outcomes count against a line and which leave
 * it to be sent again. Begin() sets up a fresh server, engine and manager, Fault() changes how the
 * statistics service behaves, Play() moves game time on, and State() tells what the service has
 * stored. Comparing that with pending() shows whether a line was delivered, kept or dropped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "TrackingTestSupport.h"
#include "engine/core/GameObject.h"
#include "sdk/http/HttpStat.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerServer.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using namespace tracking_test;

// The uploader against the peer server, whose statistics service a test makes
// absent, slow or failing. Game time is stepped; requests take real time, and
// every batch is let end before the clock moves on.
class BigDataServiceTest : public ::testing::Test {
 protected:
  // Each frame waits up to 16 ms for a transfer: about half a minute.
  static constexpr int kAnswerFrames = 2000;

  ~BigDataServiceTest() override { End(); }

  // Ends the previous set-up first, so a test can call this once per case. The new folder keeps
  // one case's lines out of the next. The server starts before the config is filled, since its
  // address comes from the running server.
  void Begin(std::vector<std::string> serverFlags = {}) {
    End();
    folder_ = std::make_unique<engine::testing::TempFolder>();
    engine::EngineOptions options;
    options.application.persistent_data_path = folder_->path();
    options.application.platform = engine::RuntimePlatform::Editor;
    engine_ = std::make_unique<engine::Engine>(options);
    server_ = std::make_unique<PeerServer>(std::move(serverFlags));
    ASSERT_TRUE(server_->started()) << "node tools/peer-server/server.js did not start";
    auto config = std::make_shared<QOR::QORConfig>();
    config->serverUrl = server_->url();
    config->appKey = "zemora-app-key";
    config->appSecret = "zemora-app-secret";
    config->pevAppId = "zemora-pev";
    QOR::QORConfig::set_Instance(config);
    stat_ = engine::GameObject::Create("QORSDK")->AddComponent<QOR::HttpStat>();
    stat_->Init();
    manager_ = QOR::Singletion<QOR::BigDataManager>::getInstance();
  }
  // The outcome of one record sent by the statistics client.
  std::optional<QOR::StatOutcome> SendOne(int versioncode) {
    QOR::BigData data;
    data.tableName = std::string(QOR::BigDataManager::kEventTable);
    data.versioncode = versioncode;
    data.logContent = "line";
    std::optional<QOR::StatOutcome> outcome;
    stat_->SendEventFor(data, [&](QOR::StatOutcome o) { outcome = o; });
    AwaitAnswer([&] { return outcome.has_value(); });
    return outcome;
  }

  // The order matters: the manager is released while its engine still exists, and the folder goes
  // last, after everything that may write to it. stat_ only points to a component of the engine's
  // object, so it is cleared and not deleted. A second call, or one before Begin(), does nothing.
  void End() {
    stat_ = nullptr;
    manager_.reset();
    engine_.reset();
    server_.reset();
    folder_.reset();
  }

  void Track(const std::string& name) { manager_->EnqueueEvent(name, "", 0, 1, "", "", false); }
  // Passing an empty object puts the service back to normal.
  void Fault(const json& fault) { ASSERT_EQ(server_->Control(json{{"statFault", fault}}.dump()), R"({"ok":true})"); }
  json State() const { return json::parse(server_->State()); }
  std::vector<std::string> StoredNames() const {
    std::vector<std::string> out;
    // Held in a variable because the loop below runs over a part of it; looping over
    // State()["statLines"] directly could leave a reference into a destroyed temporary.
    const json state = State();
    for (const auto& s : state["statLines"]) out.push_back(ReadEventLine(s["line"].get<std::string>()).eventName);
    return out;
  }

  // Goes second by second, so that at most one second of game time passes before an open batch is
  // waited for. In one large step, timers could run on while the request is still out.
  void Play(int seconds) {
    for (int s = 0; s < seconds; ++s) {
      engine_->StepSeconds(1.0f);
      ASSERT_TRUE(AwaitAnswer([&] { return !manager_->batchOut(); })) << "a batch never ended";
    }
  }

  // Frames that hold game time still until the request's answer is in.
  bool AwaitAnswer(const std::function<bool()>& answered) {
    return engine::testing::PumpUntil(*engine_, answered, {.max_frames = kAnswerFrames, .frame_seconds = 0});
  }

  std::unique_ptr<PeerServer> server_;
  std::shared_ptr<QOR::BigDataManager> manager_;
  QOR::HttpStat* stat_ = nullptr;

 private:
  std::unique_ptr<engine::testing::TempFolder> folder_;
  std::unique_ptr<engine::Engine> engine_;
};

// What the service said decides; a request that got no answer says nothing.
TEST_F(BigDataServiceTest, TheStatisticsClientTellsARefusalFromNoAnswer) {
  using QOR::StatOutcome;
  struct Case {
    const char* name;
    std::vector<std::string> flags;
    json fault;
    int versioncode;
    StatOutcome outcome;
  };
  // 13 and 14 go to the same table, but the service answers 14 with a non-zero code. An HTTP error
  // status is an answer and so a refusal, while a reply that does not decrypt counts as none.
  // Undecryptable replies are a start flag of the server and not a fault, which is why each case
  // calls Begin() anew.
  const Case cases[] = {
      {"taken", {}, json::object(), 13, StatOutcome::Accepted},
      {"an envelope with a non-zero code", {}, json::object(), 14, StatOutcome::Refused},
      {"HTTP 500", {}, {{"httpError", 500}}, 13, StatOutcome::Refused},
      {"HTTP 503", {}, {{"httpError", 503}}, 13, StatOutcome::Refused},
      {"no answer at all", {}, {{"absent", true}}, 13, StatOutcome::Unanswered},
      {"slower than the timeout", {}, {{"delayMs", 1500}}, 13, StatOutcome::Unanswered},
      {"an answer that does not decrypt", {"--garbage"}, json::object(), 13, StatOutcome::Unanswered},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(c.flags);
    // One second is less than the 1500 ms delay, so the slow case times out on every request.
    QOR::HttpClientBase::RequestTimeoutSeconds() = 1;
    Fault(c.fault);
    EXPECT_EQ(SendOne(c.versioncode), c.outcome);
  }
}

TEST_F(BigDataServiceTest, AnOutageOfTenMinutesThenRecoveryDeliversEveryEventOnce) {
  Begin();
  Fault({{"absent", true}});
  std::vector<std::string> names;
  // Twelve events with 50 seconds after each make 600 seconds, the ten minutes of the outage.
  // Batches go out about every 30 seconds, so the early lines are tried many times.
  for (int i = 0; i < 12; ++i) {
    names.push_back("outage_" + std::to_string(i));
    Track(names.back());
    Play(50);
  }
  EXPECT_EQ(manager_->pending().size(), 12u);
  EXPECT_TRUE(State()["statLines"].empty());

  Fault(json::object());
  // One batch interval of 30 seconds and one more second, enough for a single batch with all
  // twelve lines.
  Play(31);
  EXPECT_EQ(StoredNames(), names);
  EXPECT_EQ(State()["statDuplicates"], 0);
  EXPECT_TRUE(manager_->pending().empty());
}

// Seven batches under each fault, then a working service.
TEST_F(BigDataServiceTest, OnlyTheServicesOwnRefusalsCountAgainstALine) {
  struct Case {
    const char* name;
    json fault;
    bool delivered;
  };
  const Case cases[] = {
      {"absent", {{"absent", true}}, true},
      {"slower than the timeout", {{"delayMs", 1500}}, true},
      {"HTTP 500", {{"httpError", 500}}, false},  // refused six times: dropped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    QOR::HttpClientBase::RequestTimeoutSeconds() = 1;
    Fault(c.fault);
    for (const char* name : {"a", "b", "c"}) Track(name);
    // 211 seconds, just past the seventh batch at 30 seconds apart. Refused lines are gone by
    // then, while unanswered ones are still there with times at 0.
    Play(7 * 30 + 1);
    EXPECT_EQ(manager_->pending().size(), c.delivered ? 3u : 0u);
    for (const auto& p : manager_->pending()) EXPECT_EQ(p.times, 0);

    Fault(json::object());
    Play(31);
    EXPECT_TRUE(manager_->pending().empty());
    // A slow service kept what it received; each line is stored once.
    const std::vector<std::string> expected =
        c.delivered ? std::vector<std::string>{"a", "b", "c"} : std::vector<std::string>{};
    EXPECT_EQ(StoredNames(), expected);
  }
}

}  // namespace

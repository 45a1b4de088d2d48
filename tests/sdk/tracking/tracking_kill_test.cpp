#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "TrackingTestSupport.h"
#include "engine/core/GameObject.h"
#include "sdk/http/HttpStat.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PeerServer.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using namespace tracking_test;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

std::string BuildDir() {
  const char* dir = std::getenv("ZEMORA_BUILD_DIR");
  return dir ? dir : ".";
}

// The program's packed data with the service address turned to the test's
// own peer server.
std::string AssetsFor(const std::string& folder, const std::string& serverUrl) {
  const fs::path assets = fs::path(folder) / "assets";
  fs::copy(fs::path(BuildDir()) / "data", assets, fs::copy_options::recursive);
  const fs::path config = assets / "Resources" / "QORConfig.json";
  json j = json::parse(std::ifstream(config));
  j["serverUrl"] = serverUrl;
  std::ofstream(config, std::ios::trunc) << j.dump(2);
  return assets.string();
}

// One line of the child's log and when it arrived.
struct LogLine {
  Clock::time_point at;
  std::string text;
};

// Log texts that stand for one event each, and the event's name.
std::optional<std::string> EventOf(const std::string& text) {
  for (const char* mark :
       {"[BigData] recorded: ", "[BigData] sending at once: ", "[BigData] held until the network returns: "}) {
    auto at = text.find(mark);
    if (at == std::string::npos) continue;
    json summary = json::parse(text.substr(at + std::strlen(mark)), nullptr, false);
    if (summary.is_object()) return summary.value("eventName", "");
  }
  return std::nullopt;
}

struct ChildRun {
  std::vector<LogLine> lines;
  Clock::time_point killedAt;
  bool killed = false;
  bool exitedWell = false;
};

// Runs the program, reading its log as it comes; once `events` events have
// been logged and `after` more has passed, kills it with SIGKILL. With no
// events to wait for, lets it end by itself.
ChildRun RunAndKill(std::vector<std::string> args, std::size_t events, std::chrono::milliseconds after) {
  ChildRun run;
  args.insert(args.begin(), BuildDir() + "/zemora");
  zemora_test::ChildProcess child(std::move(args));
  if (!child.started()) return run;
  const auto giveUp = Clock::now() + std::chrono::seconds(120);
  std::optional<Clock::time_point> killAt;
  std::size_t seen = 0;
  while (!(killAt && Clock::now() >= *killAt) && Clock::now() < giveUp) {
    auto line = child.ReadLine(killAt ? *killAt : giveUp);
    if (!line) {
      if (child.timedOut()) continue;
      break;  // the program ended by itself
    }
    run.lines.push_back({Clock::now(), *line});
    if (EventOf(*line) && ++seen == events && events > 0) killAt = Clock::now() + after;
  }
  run.killedAt = Clock::now();
  if (events > 0) child.Kill(SIGKILL);
  const auto ending = child.Wait();
  run.killed = ending.signal == SIGKILL;
  run.exitedWell = ending.exit_status == 0;
  return run;
}

// Runs after the last kill with the program's data folder and configuration,
// and uploads whatever was left there, recording nothing of its own.
void DeliverLeftovers(const std::string& dataDir, const std::string& serverUrl) {
  engine::EngineOptions options;
  options.application.persistent_data_path = dataDir;
  engine::Engine engine(options);
  auto config = std::make_shared<QOR::QORConfig>();
  config->serverUrl = serverUrl;
  config->appKey = "zemora-app-key";
  config->appSecret = "zemora-app-secret";
  config->pevAppId = "zemora-pev";
  QOR::QORConfig::set_Instance(config);
  engine::GameObject::Create("QORSDK")->AddComponent<QOR::HttpStat>()->Init();
  auto manager = QOR::Singletion<QOR::BigDataManager>::getInstance();
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < deadline) {
    while (manager->batchOut() && Clock::now() < deadline) engine.RunFrame(0.0f);
    if (manager->pending().empty()) break;
    engine.StepSeconds(30.0f);
  }
  EXPECT_TRUE(manager->pending().empty()) << "lines were left undelivered";
}

// The program ends early by itself once, then is killed three times during
// autoplay, once while offline. What the ended run logged as recorded, and
// what the killed ones logged more than a second before their kill, reaches
// the service, each line once.
TEST(TrackingKillTest, AKilledProgramLosesAtMostItsLastSecondOfEvents) {
  const engine::testing::TempFolder temp;
  const std::string folder = temp.path();
  PeerServer server;
  ASSERT_TRUE(server.started()) << "node tools/peer-server/server.js did not start";
  ASSERT_TRUE(fs::exists(BuildDir() + "/zemora")) << "the zemora program is not built";
  const std::string assets = AssetsFor(folder, server.url());
  const std::string data = folder + "/data";
  struct Kill {
    bool online;
    std::size_t events;  // 0: the run ends by itself after 6 s of game time
    std::chrono::milliseconds after;
  };
  const Kill kills[] = {{true, 0, {}},
                        {true, 3, std::chrono::milliseconds(2000)},
                        {false, 3, std::chrono::milliseconds(1500)},
                        {true, 4, std::chrono::milliseconds(1200)}};

  std::map<std::string, int> kept;    // logged more than a second before a kill
  std::map<std::string, int> logged;  // logged at all; a held event may be logged twice
  for (const Kill& k : kills) {
    std::vector<std::string> args = {"--headless", "--assets",  assets,
                                     "--data-dir", data,        "--autoplay",
                                     "1",          "--seconds", k.events > 0 ? "600" : "6"};
    if (!k.online) args.insert(args.end(), {"--network", "off"});
    ChildRun run = RunAndKill(args, k.events, k.after);
    if (k.events > 0) {
      ASSERT_TRUE(run.killed) << "the program ended before it was killed";
    } else {
      ASSERT_TRUE(run.exitedWell) << "the program did not end well";
      run.killedAt = Clock::time_point::max() - std::chrono::hours(1);  // an orderly end loses nothing
    }
    for (const auto& line : run.lines) {
      auto name = EventOf(line.text);
      if (!name) continue;
      ++logged[*name];
      // Online, a held event is logged again when recorded: only the record counts.
      const bool held = line.text.find("held until") != std::string::npos;
      if (k.online == held) continue;
      if (line.at + std::chrono::seconds(1) <= run.killedAt) ++kept[*name];
    }
  }
  int total = 0;
  for (const auto& [name, count] : kept) total += count;
  ASSERT_GE(total, 6) << "too few events were logged to tell anything";

  DeliverLeftovers(data, server.url());
  const json state = json::parse(server.State());
  std::map<std::string, int> stored;
  for (const auto& s : state["statLines"]) {
    if (s["tableName"] == QOR::BigDataManager::kEventTable)
      ++stored[ReadEventLine(s["line"].get<std::string>()).eventName];
  }
  for (const auto& [name, count] : kept) EXPECT_GE(stored[name], count) << name;
  for (const auto& [name, count] : stored) EXPECT_LE(count, logged[name]) << name;
}

}  // namespace

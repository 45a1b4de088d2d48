#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/framework/Singletion.h"
#include "engine/core/Engine.h"
#include "sdk/http/api/NetConfigMgr.h"
#include "sdk/tracking/BigDataManager.h"
#include "sdk/tracking/BigDataRecords.h"
#include "tests/support/TempFolder.h"

namespace game_test {

namespace fs = std::filesystem;

inline fs::path SourceDir() {
  const char* source = std::getenv("ZEMORA_SOURCE_DIR");
  return source ? fs::path(source) : fs::path();
}

// The module document the peer server serves, as name -> module JSON.
inline nlohmann::json ServedModules() {
  std::ifstream in(SourceDir() / "tools" / "peer-server" / "data" / "modules.json");
  nlohmann::json doc = nlohmann::json::parse(in);
  nlohmann::json modules = nlohmann::json::object();
  for (const auto& entry : doc.at("moduleConfigs"))
    modules[entry.at("name").get<std::string>()] = entry.at("extraJson");
  return modules;
}

// Every event Analytics was asked to record and still holds: the lines
// waiting for upload, then the events held while there is no device id or
// network.
inline std::vector<std::string> TrackedEvents() {
  constexpr std::size_t kEventNameField = 14;
  auto manager = QOR::Singletion<QOR::BigDataManager>::getInstance();
  std::vector<std::string> names;
  for (const auto& line : manager->pending()) {
    std::vector<std::string> fields(1);
    for (char c : line.logs) {
      if (c == QOR::kEventLineFormat.text) {
        fields.emplace_back();
      } else {
        fields.back().push_back(c);
      }
    }
    names.push_back(fields.size() > kEventNameField ? fields[kEventNameField] : line.logs);
  }
  for (const auto& held : manager->offlineQueue()) names.push_back(held.name);
  return names;
}

// A fresh engine over the shipped resources (settings key, SDK configuration
// with its local module document) and an empty data folder, which Restart
// keeps, as a second run of the game on the same device would.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(SourceDir().empty()) << "ZEMORA_SOURCE_DIR is not set";
    dir_ = folder_.path();
    fs::copy(SourceDir() / "assets" / "Resources", dir_ / "Resources", fs::copy_options::recursive);
    Restart();
  }
  void TearDown() override { engine_.reset(); }

  void Restart() {
    engine_.reset();
    engine::EngineOptions options;
    options.application.resources_path = (dir_ / "Resources").string();
    options.application.persistent_data_path = (dir_ / "data").string();
    options.application.system_language = system_language_;
    engine_ = std::make_unique<engine::Engine>(options);
  }

  // What the server serves for a module ("" leaves it out).
  static void Serve(const std::string& module, const std::string& json) {
    auto& modules = QOR::NetConfigMgr::modules();
    QOR::NetConfigMgr::loaded() = true;
    if (json.empty()) {
      modules.erase(module);
    } else {
      modules[module] = json;
    }
  }
  static void ServeAll(const nlohmann::json& modules) {
    for (const auto& [name, value] : modules.items()) Serve(name, value.dump());
  }

  // From the next Restart on, the resources give no settings key, or (false)
  // the shipped one again.
  void DropTheSettingsKey(bool dropped = true) {
    const fs::path secrets = dir_ / "Resources" / "AppSecrets.json";
    if (dropped) {
      std::ofstream(secrets, std::ios::trunc) << "{}";
    } else {
      fs::copy_file(SourceDir() / "assets" / "Resources" / "AppSecrets.json", secrets,
                    fs::copy_options::overwrite_existing);
    }
  }

  // A first run again: the data folder emptied.
  void StartFresh() {
    engine_.reset();
    fs::remove_all(dir_ / "data");
    Restart();
  }

  engine::Engine& engine() { return *engine_; }

  engine::testing::TempFolder folder_;
  fs::path dir_;
  std::string system_language_ = "English";  // the device's, from the next Restart
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game_test

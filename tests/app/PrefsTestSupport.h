#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "tests/support/TempFolder.h"

namespace prefs_test {

namespace fs = std::filesystem;

// The settings key of these tests; the known answers were made with it by
// the openssl command line.
inline constexpr const char* kTestKeyText = "0123456789abcdef0123456789abcdef";

// A fresh engine whose resources folder holds an AppSecrets with the test
// key (or with `key_json`), and whose data folder is empty.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    WriteSecrets(std::string(R"({ "prefsKeyText": ")") + kTestKeyText + "\" }");
    MakeEngine();
  }
  void TearDown() override { engine_.reset(); }

  void WriteSecrets(const std::string& json) {
    fs::create_directories(dir_ / "Resources");
    std::ofstream(dir_ / "Resources" / "AppSecrets.json") << json;
  }
  void MakeEngine() {
    engine_.reset();
    engine::EngineOptions options;
    options.application.resources_path = (dir_ / "Resources").string();
    options.application.persistent_data_path = (dir_ / "data").string();
    engine_ = std::make_unique<engine::Engine>(options);
  }
  engine::Engine& engine() { return *engine_; }

  engine::testing::TempFolder folder_;
  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace prefs_test

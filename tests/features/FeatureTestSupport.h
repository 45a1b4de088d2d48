/*
 * Gives feature tests a game that runs on the shipped assets and served modules. SetUp only takes
 * a copy of the modules; the test edits it through reward(), calls LoadConfigs to put it into
 * force, then installs the views it needs.
 */
#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/startup/SystemTypes.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "engine/core/Template.h"
#include "game/config/GameConfigs.h"
#include "sdk/ServerTimeMgr.h"
#include "tests/app/views/test_package.h"
#include "tests/game/GameTestSupport.h"

namespace feature_test {

// The path starts at the source directory, so the working directory does not matter. A missing
// file makes the parser throw.
inline nlohmann::json ReadAsset(const std::string& relative) {
  std::ifstream in(game_test::SourceDir() / "assets" / relative);
  return nlohmann::json::parse(in);
}

// The game over the shipped resources and served modules (gameReward edited
// by the test before LoadConfigs), with the shipped templates of the given
// views and the reward and toast roots.
class FeatureTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    modules_ = game_test::ServedModules();
  }

  // Can be called again after a further edit. The server time is set to a fixed moment.
  void LoadConfigs() {
    ServeAll(modules_);
    zemora::GameConfigs::LoadGameConfig();
    QOR::ServerTimeMgr::SetServerTime("2024-03-05 10:00:00");
  }

  void InstallViews(const std::vector<std::string>& addresses) {
    zemora::RegisterSystemTypes();
    zemora::testing::TestPackage package;
    for (const auto& address : addresses) package.Add(address, ReadAsset("templates/" + address + ".json"));
    package.Install(engine());
    for (const char* root : {"RewardUIRoot", "ToastUIRoot"}) {
      engine::Instantiate(*engine::Template::FromJson(root, ReadAsset(std::string("uiroots/") + root + ".json")));
    }
  }

  // Looks before each step and once more after the last, so a T that appears in the final frame is
  // still found; otherwise null.
  template <class T>
  T* StepUntilFound(int frames = 20) {
    for (int i = 0; i < frames; ++i) {
      if (T* found = engine::FindObjectOfType<T>()) return found;
      engine().StepFrames(1);
    }
    return engine::FindObjectOfType<T>();
  }

  nlohmann::json& reward() { return modules_["gameReward"]; }

  nlohmann::json modules_;
};

}  // namespace feature_test

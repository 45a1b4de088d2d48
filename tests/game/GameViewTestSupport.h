#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/startup/ZEMORA_UIRoots.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/views/ZEMORA_GameView.h"
#include "tests/app/views/test_package.h"
#include "tests/game/BoardTestSupport.h"

namespace game_test {

// The board of BoardTest under the shipped game view, started.
class GameViewTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    InitBoard();
    std::ifstream in(SourceDir() / "assets" / "templates" / "GameView.json");
    auto doc = nlohmann::json::parse(in);
    auto* root = QOR::ZEMORA_GameUIRoot::Instance();
    view_ = engine::Instantiate(*engine::Template::FromJson("GameView", doc), root->transform());
    engine().StepFrames(1);
  }

  template <class T>
  T* Part() const {
    return view_->GetComponentInChildren<T>(true);
  }

  // The shipped templates of the chest and max-ball popups, so that a
  // queued popup comes up on the reward root.
  void InstallRewardPopups() {
    zemora::testing::TestPackage package;
    for (const char* address : {"CollectChestView", "CollectMaxBallView"}) {
      std::ifstream in(SourceDir() / "assets" / "templates" / (std::string(address) + ".json"));
      package.Add(address, nlohmann::json::parse(in));
    }
    package.Install(engine());
  }

  // How many popups of the type have come up on the reward root so far.
  // Each is closed once counted, so that the next in the queue comes up.
  template <class TView>
  std::size_t Shown() {
    constexpr int kFramesToShow = 30;
    auto* root = QOR::ZEMORA_RewardUIRoot::Instance();
    for (int frame = 0; frame < kFramesToShow && root->QueueLength() > 0; ++frame) {
      engine().StepFrames(1);
      if (auto* view = root->gameObject()->template GetComponentInChildren<TView>()) {
        ++shown_[TView::kTypeName];
        view->Close();
      }
    }
    return shown_[TView::kTypeName];
  }

  engine::LogCapture log_;
  engine::GameObject* view_ = nullptr;
  std::map<std::string, std::size_t> shown_;
};

}  // namespace game_test

#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/ZEMORA_GameView.h"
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

  std::size_t Queued(const char* popup) const { return log_.Count(std::string("queue ") + popup); }

  engine::LogCapture log_;
  engine::GameObject* view_ = nullptr;
};

}  // namespace game_test

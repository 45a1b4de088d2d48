#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/framework/EventCenter.h"
#include "app/framework/Timer.h"
#include "app/startup/SystemTypes.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/ui/Camera.h"
#include "game/board/BoardTypes.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/board/ZEMORA_Piece.h"
#include "game/board/ZEMORA_PieceSpawner.h"
#include "game/board/ZEMORA_PoolManager.h"
#include "game/board/ZEMORA_Raycast.h"
#include "game/config/GameConfigs.h"
#include "game/economy/GameEvents.h"
#include "tests/game/GameTestSupport.h"

namespace game_test {

// Every piece of the board fixtures has this radius: touching centres are 1 apart.
inline constexpr float kTestRadius = 0.5f;

// A ball that stays where it is put: a collider without a body is static.
inline nlohmann::json StillPieceTemplate(int level) {
  return {{"name", "Piece_" + std::to_string(level + 1)},
          {"tag", "Piece"},
          {"components",
           {{{"type", "CircleCollider2D"}, {"radius", kTestRadius}}, {{"type", "ZEMORA_Piece"}, {"ID", level}}}}};
}

// A board member as the tests compare them.
struct Ball {
  int level;
  float x, y;
  bool operator==(const Ball&) const = default;
};

// A merge reward tip (5001).
struct Tip {
  engine::Vector3 position;
  double amount;
};

// The game scene's components and pools, with hand-placed balls that stay
// put, a seeded generator and the shipped game records. The board logic is
// initialised; the level is not loaded unless a test asks for it.
class BoardTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    zemora::RegisterSystemTypes();
    // The start-up road still registers its stand-in under "ZEMORA_GameScene".
    zemora::RegisterBoardTypes();
    engine::Random::InitState(7);
    zemora::GameConfigs::LoadGameConfig();
    zemora::LocalData::SetGuideGame(false);
    engine::GameObject::Create("RewardUIRoot")->AddComponent<QOR::ZEMORA_RewardUIRoot>();
    engine::GameObject::Create("GameUIRoot")->AddComponent<QOR::ZEMORA_GameUIRoot>();
    scene_ = engine::Instantiate(*engine::Template::FromJson("GameScene", SceneTemplate()));
    game = scene_->GetComponent<zemora::ZEMORA_GameScene>();
    board = scene_->GetComponent<zemora::ZEMORA_PieceSpawner>();
    touch = scene_->GetComponent<zemora::ZEMORA_Raycast>();
    finger = scene_->transform()->Find("Finger");
    AddStillTemplates();
    Record();
  }

  static nlohmann::json SceneTemplate() {
    return {{"name", "GameScene"},
            {"components",
             {{{"type", "ZEMORA_GameScene"}, {"poolManager", ""}, {"pieceSpawner", ""}, {"raycast", ""}},
              {{"type", "ZEMORA_PoolManager"}},
              {{"type", "ZEMORA_PieceSpawner"}, {"Trans_Finger", "Finger"}},
              {{"type", "ZEMORA_Raycast"}}}},
            {"children",
             {{{"name", "PiecesPool"}, {"components", {{{"type", "SpawnPool"}, {"poolName", "PiecesPool"}}}}},
              {{"name", "FxPool"}, {"components", {{{"type", "SpawnPool"}, {"poolName", "FxPool"}}}}},
              {{"name", "Finger"}, {"active", false}}}}};
  }

  void AddStillTemplates() {
    auto* pieces = engine::PoolManager::Pools("PiecesPool");
    auto* fx = engine::PoolManager::Pools("FxPool");
    for (int level = 0; level <= 10; ++level) {
      pieces->Add(engine::Template::FromJson("Piece_" + std::to_string(level + 1), StillPieceTemplate(level)));
    }
    for (int n = 1; n <= 10; ++n) {
      nlohmann::json fruit = {{"name", "Fruit_" + std::to_string(n)},
                              {"components", {{{"type", "ZEMORA_FxLifetime"}, {"lifetime", 0.5}}}}};
      fx->Add(engine::Template::FromJson("Fruit_" + std::to_string(n), fruit));
    }
  }

  // A main camera on the board, so that screen presses reach it.
  static engine::Camera* AddMainCamera() {
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->set_tag("MainCamera");
    eye->transform()->set_position({0, 0, -10});
    return eye->AddComponent<engine::Camera>();
  }

  // The pools, the board and the touch, as Init makes them ready.
  void InitBoard() {
    game->poolManager->Initialize();
    board->Initialize(game->poolManager.Get(), [this] { game->Shuffle(); });
    touch->Initialize(board);
  }

  // A ball added to the board, in call order.
  zemora::ZEMORA_Piece* Place(int level, float x, float y) {
    engine::GameObject* go = board->SpawnPiece(level, x, y);
    auto* piece = go->GetComponent<zemora::ZEMORA_Piece>();
    board->AddToBoard(piece);
    return piece;
  }

  // The bus events of the board, in order: "3001(1)", "5001", "3000(1)", "7", "8".
  void Record() {
    using zemora::CallBack;
    using zemora::EventCenter;
    EventCenter::AddListener(
        zemora::MergeStep, CallBack<int>::From([this](int c) { trace.push_back("3001(" + std::to_string(c) + ")"); }));
    EventCenter::AddListener(zemora::MergeChainEnded, CallBack<int>::From([this](int c) {
                               trace.push_back("3000(" + std::to_string(c) + ")");
                             }));
    EventCenter::AddListener(zemora::MergeRewardTip,
                             CallBack<engine::Vector3, double>::From([this](engine::Vector3 p, double a) {
                               trace.push_back("5001");
                               tips.push_back({p, a});
                             }));
    EventCenter::AddListener(zemora::NoMergeLeft, CallBack<>::From([this] { trace.push_back("7"); }));
    EventCenter::AddListener(zemora::FreeRescueShuffleGiven, CallBack<>::From([this] { trace.push_back("8"); }));
  }

  // Level and position of every board member, in set order.
  std::vector<Ball> Balls() const {
    std::vector<Ball> out;
    board->allPiece().ForEach([&](zemora::ZEMORA_Piece* p) {
      auto at = p->transform()->position();
      out.push_back({p->ID, at.x, at.y});
    });
    return out;
  }

  engine::GameObject* scene_ = nullptr;
  zemora::ZEMORA_GameScene* game = nullptr;
  zemora::ZEMORA_PieceSpawner* board = nullptr;
  zemora::ZEMORA_Raycast* touch = nullptr;
  engine::Transform* finger = nullptr;
  std::vector<std::string> trace;
  std::vector<Tip> tips;
};

inline std::ostream& operator<<(std::ostream& os, const Ball& b) {
  return os << "L" << b.level << "@(" << b.x << "," << b.y << ")";
}

}  // namespace game_test

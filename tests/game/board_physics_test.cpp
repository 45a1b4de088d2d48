/*
 * Runs the real scene, ball templates and physics instead of hand-placed pieces. LoadBoard packs
 * the templates, seeds the random generator, loads the configuration and spawns a fresh board;
 * FillAndSettle then adds two refills with time to settle in between. The tests check that the
 * full stack stays inside the walls and under the full line, that a seed reproduces a board
 * exactly, and that a pooled ball comes back without its old motion.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/startup/SystemTypes.h"
#include "app/storage/LocalData.h"
#include "engine/assets/AssetPackage.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/board/BoardTypes.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/board/ZEMORA_Piece.h"
#include "game/board/ZEMORA_PieceSpawner.h"
#include "game/board/ZEMORA_PoolManager.h"
#include "game/config/GameConfigs.h"
#include "tests/app/views/test_package.h"
#include "tests/game/GameTestSupport.h"

namespace game_test {
namespace {

// The shipped scene and balls, from the package as the game loads them.
class PhysicsBoardTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    zemora::RegisterSystemTypes();
    zemora::RegisterBoardTypes();  // over the start-up road's stand-in
  }

  zemora::ZEMORA_PieceSpawner* LoadBoard(std::uint32_t seed) {
    zemora::testing::TestPackage package;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "assets" / "templates")) {
      std::string name = entry.path().stem().string();
      // A result of 0 from rfind with start 0 means the name begins with that prefix, so just the
      // balls and the scene enter the package.
      if (name.rfind("Piece_", 0) != 0 && name.rfind("Fruit_", 0) != 0 && name != "GameScene") continue;
      std::ifstream in(entry.path());
      package.Add(name, nlohmann::json::parse(in));
    }
    auto* assets = package.Install(engine());
    // Seeded before the scene is created and spawned, so that every random draw of the board
    // follows from the seed.
    engine::Random::InitState(seed);
    zemora::GameConfigs::LoadGameConfig();
    zemora::LocalData::SetGuideGame(false);
    auto* scene = assets->LoadAssetSync("GameScene")->InstantiateSync(nullptr);
    auto* game = scene->GetComponent<zemora::ZEMORA_GameScene>();
    // The pool has to be ready before the spawner is given it, and the spawner before Spawn asks
    // it for pieces.
    game->poolManager->Initialize();
    game->pieceSpawner->Initialize(game->poolManager.Get(), [game] { game->Shuffle(); });
    game->pieceSpawner->Spawn();
    return game->pieceSpawner.Get();
  }

  // A fresh board, then two refills, each after the stack has settled.
  std::vector<engine::Vector3> FillAndSettle(std::uint32_t seed) {
    auto* board = LoadBoard(seed);
    engine().StepSeconds(5);
    for (int refill = 0; refill < 2; ++refill) {
      // RandomSpawn does nothing while a piece is above the full line. Checking for exactly 50
      // more shows that the earlier stack had settled in time.
      std::size_t before = board->allPiece().Count();
      board->RandomSpawn();
      EXPECT_EQ(board->allPiece().Count(), before + 50) << "refill " << refill << " was refused";
      engine().StepSeconds(8);
    }
    std::vector<engine::Vector3> out;
    board->allPiece().ForEach([&](zemora::ZEMORA_Piece* p) { out.push_back(p->transform()->position()); });
    return out;
  }
};

TEST_F(PhysicsBoardTest, AFreshBoardAndTwoRefillsSettleBelowTheFullLine) {
  auto positions = FillAndSettle(21);
  // 20 fresh pieces and two refills of 50.
  ASSERT_EQ(positions.size(), 120u);
  for (const auto& p : positions) {
    EXPECT_LT(p.y, zemora::ZEMORA_PieceSpawner::kFullLine);
    EXPECT_GT(p.y, -6.0f) << "nothing falls through the floor";
    EXPECT_LT(std::abs(p.x), 3.0f) << "nor through a wall";
  }
}

TEST_F(PhysicsBoardTest, TheSameSeedGivesTheSameBoard) {
  auto first = FillAndSettle(5);
  Restart();
  zemora::RegisterBoardTypes();
  // The number of refills done is stored, and a third one would no longer drop a fixed 50.
  // Removing the data lets the second run start from the same empty state as the first.
  fs::remove_all(dir_ / "data");
  Restart();
  auto second = FillAndSettle(5);
  // Compared exactly, without a tolerance: the physics steps must repeat bit for bit, not just
  // roughly.
  EXPECT_EQ(first, second);
}

TEST_F(PhysicsBoardTest, ABallTakenBackFromThePoolStartsAtRest) {
  auto* board = LoadBoard(1);
  engine().StepSeconds(0.5f);
  zemora::ZEMORA_Piece* falling = board->allPiece().ToVector().front();
  auto* body = falling->GetComponent<engine::Rigidbody2D>();
  // Makes sure the ball is really moving, as otherwise the zero velocity below would prove
  // nothing.
  ASSERT_LT(body->velocity().y, -1.0f);
  falling->CollectAnim(zemora::ZEMORA_GameScene::Instance()->poolManager.Get());  // back to the pool while falling
  engine::GameObject* reused = board->SpawnPiece(falling->ID, 0, 2);
  // The pool must hand out the same object again, or body would belong to another ball than the
  // one checked.
  ASSERT_EQ(reused, falling->gameObject());
  EXPECT_EQ(body->velocity(), engine::Vector2::zero());
  EXPECT_EQ(body->position(), engine::Vector2(0, 2));
}

}  // namespace
}  // namespace game_test

// The board's cost: one frame with 120 balls (physics and board logic), and
// one tap that merges a cluster of 20.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/startup/SystemTypes.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalData.h"
#include "app/storage/PrefsStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "game/board/BoardTypes.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/board/ZEMORA_Piece.h"
#include "game/board/ZEMORA_PieceSpawner.h"
#include "game/board/ZEMORA_PoolManager.h"
#include "game/board/ZEMORA_Raycast.h"
#include "game/config/GameConfigs.h"
#include "game/config/SpawnConfig.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(__FILE__).parent_path().parent_path();

std::shared_ptr<engine::Template> Asset(const std::string& name) {
  std::ifstream in(kSource / "assets" / "templates" / (name + ".json"));
  return engine::Template::FromJson(name, nlohmann::json::parse(in));
}

// The shipped scene and balls in a fresh engine with an empty data folder.
struct Board {
  Board() {
    engine::Log::SetLevel(engine::LogLevel::Error);
    dir = fs::temp_directory_path() / ("zemora-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::EngineOptions options;
    options.application.resources_path = (kSource / "assets" / "Resources").string();
    options.application.persistent_data_path = (dir / "data").string();
    zemora::RegisterSystemTypes();
    zemora::RegisterBoardTypes();
    engine = std::make_unique<engine::Engine>(options);
    engine::Random::InitState(1);
    zemora::GameConfigs::LoadGameConfig();
    zemora::LocalData::SetGuideGame(false);
    engine::GameObject::Create("RewardUIRoot")->AddComponent<QOR::ZEMORA_RewardUIRoot>();
    engine::GameObject::Create("GameUIRoot")->AddComponent<QOR::ZEMORA_GameUIRoot>();
    auto* root = engine::Instantiate(*Asset("GameScene"));
    game = root->GetComponent<zemora::ZEMORA_GameScene>();
    for (int n = 1; n <= 11; ++n) engine::PoolManager::Pools("PiecesPool")->Add(Asset("Piece_" + std::to_string(n)));
    for (int n = 1; n <= 10; ++n) engine::PoolManager::Pools("FxPool")->Add(Asset("Fruit_" + std::to_string(n)));
    game->poolManager->Initialize();
    game->pieceSpawner->Initialize(game->poolManager.Get(), [this] { game->Shuffle(); });
    game->raycast->Initialize(game->pieceSpawner.Get());
    board = game->pieceSpawner.Get();
  }
  ~Board() {
    engine.reset();
    fs::remove_all(dir);
  }
  zemora::ZEMORA_Piece* Place(int level, float x, float y) {
    auto* piece = board->SpawnPiece(level, x, y)->GetComponent<zemora::ZEMORA_Piece>();
    board->AddToBoard(piece);
    return piece;
  }

  fs::path dir;
  std::unique_ptr<engine::Engine> engine;
  zemora::ZEMORA_GameScene* game = nullptr;
  zemora::ZEMORA_PieceSpawner* board = nullptr;
};

void BM_FrameWith120Pieces(benchmark::State& state) {
  Board b;
  b.board->Spawn();
  b.engine->StepSeconds(5);
  for (int refill = 0; refill < 2; ++refill) {
    b.board->RandomSpawn();
    b.engine->StepSeconds(8);
  }
  b.board->CheckPlayableC();
  for (auto _ : state) b.engine->RunFrame(1.0f / 60.0f);
  state.counters["pieces"] = static_cast<double>(b.board->allPiece().Count());
}
BENCHMARK(BM_FrameWith120Pieces)->Unit(benchmark::kMicrosecond);

void BM_TapMerging20Cluster(benchmark::State& state) {
  Board b;
  // A full board around the cluster; the ball above the line keeps the refill out of the figure.
  for (int i = 0; i < 80; ++i) b.Place(1, -2.25f + 0.5f * (i % 10), -4.5f + 0.5f * (i / 10));
  b.Place(2, 0, 6);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<zemora::ZEMORA_Piece*> cluster;
    for (int i = 0; i < 20; ++i) cluster.push_back(b.Place(0, -2.0f + 0.4f * (i % 10), 2.0f + 0.4f * (i / 10)));
    state.ResumeTiming();
    b.board->Handle(cluster.front());
    state.PauseTiming();
    // In play a later frame returns the effects and steps the world, which
    // empties Box2D's move buffer; without that, each tap costs more.
    engine::PoolManager::Pools("FxPool")->DespawnAll();
    engine::PhysicsWorld::Current().world().Step(0, 8, 3);
    // The chain leaves one piece of level 4 at the cluster; clear it for the next round.
    for (auto* p : b.board->allPiece().ToVector()) {
      if (p->ID == 4 && p->transform()->position().y >= 2.0f) engine::DestroyImmediate(p->gameObject());
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TapMerging20Cluster)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

/*
 * Starts the board and looks after what concerns the whole scene. Init prepares the pools, the
 * spawner and the raycast in that order, because each later one is handed an earlier one, then
 * loads the level and finally hooks the rate-us check to currency changes. Loading spawns the
 * balls, raises two events and may open the first-game guide. The stored guide and rate-us flags
 * are cleared when used, so each prompt is tried once.
 */
#include "game/board/ZEMORA_GameScene.h"

#include "app/framework/EventCenter.h"
#include "app/framework/ListExtensions.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalData.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/board/ZEMORA_Piece.h"
#include "game/board/ZEMORA_PieceSpawner.h"
#include "game/board/ZEMORA_PoolManager.h"
#include "game/board/ZEMORA_Raycast.h"
#include "game/config/GameConfigs.h"
#include "game/economy/CurrencyManager.h"
#include "game/views/ZEMORA_RateUsView.h"
#include "sdk/tracking/Analytics.h"

namespace zemora {
namespace {

engine::Routine SetComboShowAfter(float seconds, engine::Handle<ZEMORA_GameScene> scene) {
  co_await engine::WaitForSeconds(seconds);
  if (ZEMORA_GameScene* s = scene.Get()) s->isComboShow = true;
}

// Moves a body with its transform so that point queries see it there at once.
void Teleport(engine::Transform* t, engine::Vector3 to) {
  if (auto* body = t->gameObject()->GetComponent<engine::Rigidbody2D>()) {
    // With a body, the transform write changes only z, which a 2D body does not have; x and y go
    // through the body.
    t->set_position({t->position().x, t->position().y, to.z});
    body->set_position({to.x, to.y});
  } else {
    t->set_position(to);
  }
}

// Subscribing and unsubscribing each build this handler anew, so both must bind the same scene and
// method for the removal to match.
CurrencyManager::Handler RateUsHandler(ZEMORA_GameScene* scene) {
  return CurrencyManager::Handler::Bind(scene, &ZEMORA_GameScene::CheckRateUs);
}

}  // namespace

engine::Event<>& ZEMORA_GameScene::LoadLevelEvent() {
  static engine::PerEngine<engine::Event<>> event;
  return *event;
}

engine::Event<>& ZEMORA_GameScene::LoadLevelCompletedEvent() {
  static engine::PerEngine<engine::Event<>> event;
  return *event;
}

void ZEMORA_GameScene::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoSingleton::Deserialize(fields, context);
  if (fields.contains("poolManager")) poolManager = context.Resolve<ZEMORA_PoolManager>(fields["poolManager"]);
  if (fields.contains("pieceSpawner")) pieceSpawner = context.Resolve<ZEMORA_PieceSpawner>(fields["pieceSpawner"]);
  if (fields.contains("raycast")) raycast = context.Resolve<ZEMORA_Raycast>(fields["raycast"]);
}

void ZEMORA_GameScene::OnDestroy() {
  MonoSingleton::OnDestroy();
  if (rateUsSubscribed_) CurrencyManager::UnsubscribeCurrencyChanged(RateUsHandler(this));
}

void ZEMORA_GameScene::Init() {
  if (auto* p = poolManager.Get()) p->Initialize();
  if (auto* s = pieceSpawner.Get()) {
    // The spawner keeps this callback for its delayed rescue, so it holds a handle and does
    // nothing once the scene is gone.
    s->Initialize(poolManager.Get(), [scene = engine::Handle<ZEMORA_GameScene>(this)] {
      if (auto* alive = scene.Get()) alive->Shuffle();
    });
  }
  if (auto* r = raycast.Get()) r->Initialize(pieceSpawner.Get());
  LoadLevel();
  if (LocalData::GetRateUs()) {
    CurrencyManager::SubscribeCurrencyChanged(RateUsHandler(this));
    rateUsSubscribed_ = true;
  }
  isComboShow = true;
}

void ZEMORA_GameScene::LoadLevel() {
  // The balls are placed before the events go out, so listeners find the board filled.
  if (auto* s = pieceSpawner.Get()) s->Spawn();
  LoadLevelEvent().Invoke();
  LoadLevelCompleted();
}

void ZEMORA_GameScene::LoadLevelCompleted() {
  LoadLevelCompletedEvent().Invoke();
  CheckGuideGame();
}

void ZEMORA_GameScene::CheckGuideGame() {
  if (!LocalData::GetGuideGame()) return;
  // Cleared before loading starts, so a missing package or a failed load uses up the guide too.
  // Spawn has already run with the flag still set, which is why the spawner's hint timer does not
  // start with the first game's board but after its first merge.
  LocalData::SetGuideGame(false);
  engine::AssetPackage* package = engine::AssetSystem::TryGetDefaultPackage();
  if (!package) {
    engine::Log::Error("ZEMORA_GameScene: no asset package for \"" + std::string(kGuideMaskAddress) + "\"");
    return;
  }
  package->LoadAssetAsync(kGuideMaskAddress)->Completed(&ZEMORA_GameScene::OnGuideMaskLoaded);
}

void ZEMORA_GameScene::OnGuideMaskLoaded(engine::AssetHandle& handle) {
  if (handle.status() != engine::AsyncOperation::Status::Succeeded) {
    engine::Log::Error("ZEMORA_GameScene: \"" + handle.address() + "\" failed to load: " + handle.error());
    return;
  }
  if (!handle.InstantiateSync(nullptr)) return;
  QOR::Analytics::Track("guide_game_tips");
}

void ZEMORA_GameScene::CheckRateUs() {
  // Below the threshold the flag stays set, so a later currency change tries again. With a
  // threshold of 100, a balance of 99.5 returns here and 100 goes on.
  if (CurrencyManager::GetBalance(CurrencyManager::kCash) < GameConfigs::gameCommonConfig().rateUsConfig.cashThreshold)
    return;
  if (!LocalData::GetRateUs()) return;
  // Cleared before the view is queued, so later currency changes stop at the test above. The
  // subscription itself lasts until OnDestroy.
  LocalData::SetRateUs(false);
  if (auto* root = QOR::ZEMORA_RewardUIRoot::Instance()) root->AddQueueView<ZEMORA_RateUsView>();
}

void ZEMORA_GameScene::ComboTimeout() {
  float seconds = static_cast<float>(GameConfigs::gameRewardConfig().comboReward.cooldown);
  StartCoroutine(SetComboShowAfter(seconds, this));
}

bool ZEMORA_GameScene::Shuffle() {
  shufflePositions_.clear();
  shuffleTransforms_.clear();
  if (ZEMORA_PieceSpawner* board = pieceSpawner.Get()) {
    board->allPiece().ForEach([&](ZEMORA_Piece* piece) {
      if (!piece->gameObject()->activeInHierarchy() || !piece->CompareTag(ZEMORA_Piece::kTag)) return;
      shufflePositions_.push_back(piece->transform()->position());
      shuffleTransforms_.push_back(piece->transform());
    });
  }
  // The list shuffle refuses fewer than two; there is nothing to permute then.
  if (shufflePositions_.size() >= 2) ListExtensions::Shuffle(shufflePositions_);
  // Both lists were filled in the same order and only the positions were permuted, so index i
  // gives each ball one distinct place, possibly its own. If places A, B, C become C, A, B, the
  // first ball drops from 12 above C.
  for (std::size_t i = 0; i < shuffleTransforms_.size(); ++i) {
    Teleport(shuffleTransforms_[i], shufflePositions_[i] + kShuffleLift);
  }
  return true;
}

}  // namespace zemora

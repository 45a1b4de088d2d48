/*
 * Keeps the set of balls in play and runs the game on it. Spawn restores or seeds the board;
 * Handle answers a tap by finding the touching cluster, merging it in pairs, saving the result and
 * dropping new balls. Both then restart the hint timer, which points the finger at a mergeable
 * pair or, if there is none, reports that and schedules the free shuffle. Initialize has to run
 * first, since it supplies the pools, the shuffle callback and the spawn settings.
 */
#include "game/board/ZEMORA_PieceSpawner.h"

#include <unordered_set>
#include <utility>

#include "app/framework/EventCenter.h"
#include "app/framework/Timer.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalData.h"
#include "app/storage/PrefsCipher.h"
#include "app/storage/PrefsStore.h"
#include "app/views/UICamera.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/board/PieceLevel.h"
#include "game/board/ZEMORA_Piece.h"
#include "game/board/ZEMORA_PoolManager.h"
#include "game/config/GameConfigs.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"

namespace zemora {
namespace {

engine::Routine DelayThen(float seconds, std::function<void()> action) {
  co_await engine::WaitForSeconds(seconds);
  action();
}

engine::Vector3 PositionOf(const ZEMORA_Piece* piece) { return piece->transform()->position(); }

// The lookup walks every object of the scene; a chain asks for it once a pair.
engine::Camera* MainCamera() {
  static engine::Handle<engine::Camera> cached;
  engine::Camera* camera = cached.Get();
  // The cached camera is reused only while it would still pass as the main one; if it is disabled,
  // retagged, inactive or destroyed, the lookup runs again.
  if (camera && camera->enabled() && camera->CompareTag("MainCamera") && camera->gameObject()->activeInHierarchy()) {
    return camera;
  }
  cached = engine::Camera::main();
  return cached.Get();
}

// Main camera to screen, then screen to the game UI's world through its canvas camera.
engine::Vector3 ToGameUiWorld(engine::Vector3 world) {
  auto* root = QOR::ZEMORA_GameUIRoot::Instance();
  return QOR::UICamera::ToCanvasWorld(MainCamera(), world, root ? root->GetComponent<engine::Canvas>() : nullptr);
}

// An unreadable flag counts as unused, as an absent one does.
bool FreeRescueLeft() {
  try {
    return PrefsStore::GetEncodedBool(ZEMORA_PieceSpawner::kGuidePropKey, true);
  } catch (const PrefsStoreError& e) {
    engine::Log::Error(std::string("ZEMORA_PieceSpawner: ") + e.what() + "; the default is used");
    return true;
  }
}

void FreeRescue(const std::function<void()>& shuffleBoard) {
  if (!FreeRescueLeft()) return;
  // The free shuffle is marked as used before the event and the shuffle, so a listener that leads
  // back here cannot obtain a second one.
  PrefsStore::SetEncodedBool(ZEMORA_PieceSpawner::kGuidePropKey, false);
  EventCenter::Send(GameEvent::FreeRescueShuffleGiven);
  if (shuffleBoard) shuffleBoard();
}

}  // namespace

engine::Event<ZEMORA_Piece*>& ZEMORA_PieceSpawner::OnWatermelonAnim() {
  static engine::PerEngine<engine::Event<ZEMORA_Piece*>> event;
  return *event;
}

void ZEMORA_PieceSpawner::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoBehaviour::Deserialize(fields, context);
  if (fields.contains("Trans_Finger")) {
    engine::GameObject* finger = context.ResolveObject(fields["Trans_Finger"]);
    Trans_Finger = finger ? finger->transform() : nullptr;
  }
}

void ZEMORA_PieceSpawner::OnDestroy() {
  if (hintTimer_) hintTimer_->Stop();
  // Balls can outlive the spawner; with a null back pointer their OnDestroy does not call into a
  // destroyed board.
  allPiece_.ForEach([](ZEMORA_Piece* p) { p->board_ = nullptr; });
  allPiece_.Clear();
}

void ZEMORA_PieceSpawner::Initialize(ZEMORA_PoolManager* pools, std::function<void()> shuffleBoard) {
  poolManager_ = pools;
  shuffleBoard_ = std::move(shuffleBoard);
  allPiece_.Clear();
  spawnConfig_ = GameConfigs::gameCommonConfig().spawnConfig.Validated();
  SetFingerShown(false);
  engine::Log::Info("PieceSpawner Initialize Done");
}

// Gives an empty list when nothing is stored and also when the stored board cannot be read. In the
// second case the raw entry is first copied to the backup key, because the next SaveGameLayout
// overwrites the original.
std::vector<SavedPiece> ZEMORA_PieceSpawner::LoadBoard() const {
  try {
    return PrefsStore::LoadObject<std::vector<SavedPiece>>(PrefKeys::GameLayoutData, {});
  } catch (const PrefsKeyError&) {
    throw;  // the stored board is sound; without the key no board can start
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ZEMORA_PieceSpawner: ") + e.what() + "; kept under \"" + kBoardBackupKey +
                       "\", a fresh board starts");
    // A failed backup is only logged, so it does not keep the fresh board from starting.
    try {
      engine::PlayerPrefs::Save();  // entries held in memory are stored as they will be read next time
      std::string raw = engine::PlayerPrefs::GetString(PrefsStore::EncodedName(PrefKeys::GameLayoutData), "");
      engine::PlayerPrefs::SetString(PrefsStore::EncodedName(kBoardBackupKey), raw);
    } catch (const std::exception& backup) {
      engine::Log::Exception(backup, "ZEMORA_PieceSpawner: keeping the unreadable board");
    }
    return {};
  }
}

void ZEMORA_PieceSpawner::Spawn() {
  std::vector<SavedPiece> records;
  for (const SavedPiece& record : LoadBoard()) {
    // Levels 0 to 9 pass. A watermelon, level 10, does not belong on a board and is skipped like
    // any other value outside the range.
    if (IsBoardLevel(record.level)) {
      records.push_back(record);
    } else {
      engine::Log::Warning("ZEMORA_PieceSpawner: a saved piece of level " + std::to_string(record.level) +
                           " is skipped");
    }
  }
  // A single ball has nothing to merge with, so one usable record is dropped and a fresh board of
  // level 0 balls starts instead.
  if (records.size() < 2) {
    for (int i = 0; i < kFreshPieces; ++i) {
      float x = engine::Random::Range(kSpawnMinX, kSpawnMaxX);
      float y = engine::Random::Range(kSpawnMinY, kSpawnMaxY);
      AddSpawned(SpawnPiece(0, x, y));
    }
    CheckPlayableC();
    return;
  }
  for (const SavedPiece& record : records) AddSpawned(SpawnPieceByLevelItemConfig(record));
  RandomSpawn();
  CheckPlayableC();
}

engine::GameObject* ZEMORA_PieceSpawner::SpawnPiece(int level, float x, float y) { return Place(level, {x, y, 0}); }

engine::GameObject* ZEMORA_PieceSpawner::SpawnPieceByLevelItemConfig(const SavedPiece& record) {
  return Place(record.level, record.position);
}

engine::GameObject* ZEMORA_PieceSpawner::Place(int level, engine::Vector3 position) {
  // The name is empty for a level outside 0 to 10, which stops the spawn before a pool is asked.
  std::string name = PieceLevelName(level);
  ZEMORA_PoolManager* pools = poolManager_.Get();
  if (name.empty() || !pools) {
    engine::Log::Error("ZEMORA_PieceSpawner: cannot spawn a piece of level " + std::to_string(level));
    return nullptr;
  }
  engine::Transform* t = pools->Release(name, position.x, position.y, position.z);
  if (!t) return nullptr;
  // A body taken back from the pool would fly off with the speed it had when collected.
  if (auto* body = t->gameObject()->GetComponent<engine::Rigidbody2D>()) {
    body->set_position({position.x, position.y});
    body->set_velocity(engine::Vector2::zero());
  }
  return t->gameObject();
}

void ZEMORA_PieceSpawner::AddSpawned(engine::GameObject* go) {
  if (!go) return;
  if (auto* piece = go->GetComponent<ZEMORA_Piece>()) {
    AddToBoard(piece);
  } else {
    engine::Log::Error("ZEMORA_PieceSpawner: " + go->name() + " has no ZEMORA_Piece");
  }
}

void ZEMORA_PieceSpawner::AddToBoard(ZEMORA_Piece* piece) {
  // The set refuses a ball it already holds, so adding one twice changes nothing.
  if (!piece || !allPiece_.Add(piece)) return;
  piece->board_ = this;
}

void ZEMORA_PieceSpawner::RemoveFromBoard(ZEMORA_Piece* piece) {
  if (!allPiece_.Remove(piece)) return;
  piece->board_ = nullptr;
}

// Called from the ball's OnDestroy, which has already cleared its own back pointer, so only the
// set needs updating.
void ZEMORA_PieceSpawner::Forget(ZEMORA_Piece* piece) { allPiece_.Remove(piece); }

void ZEMORA_PieceSpawner::Handle(ZEMORA_Piece* tapped) {
  SetFingerShown(false);
  if (!tapped) return;
  std::vector<ZEMORA_Piece*> cluster = FindCluster(*tapped);
  // The cluster includes the tapped ball itself, so a size of 1 means that no ball of its level
  // touches it.
  if (cluster.size() < 2) return;
  MergeChain(0, cluster);
  engine::AudioManager::PlaySound("synthesis");
  // Saved after the merges but before the new drop, so the dropped balls are not in the stored
  // layout. Spawn makes a drop of its own after restoring.
  SaveGameLayout();
  RandomSpawn();
  CheckPlayableC();
}

// Breadth-first search over balls of the same level, so a ball may belong through a row of
// neighbours without touching the tapped one. The tapped ball is at distance 0 from itself and
// joins during the first pass, at its place in set order rather than at the front. That order
// later decides who is paired with whom.
std::vector<ZEMORA_Piece*> ZEMORA_PieceSpawner::FindCluster(ZEMORA_Piece& tapped) const {
  const int level = tapped.ID;
  // Distances run from centre to centre. If the radius were 0.5 and the margin 0.1, balls less
  // than 1.1 apart would count as touching.
  const float reach = 2 * tapped.radius() + kTapMargin;
  std::vector<ZEMORA_Piece*> cluster;
  std::unordered_set<const ZEMORA_Piece*> inCluster;
  // The queue is the tapped piece followed by the cluster as it grows.
  std::vector<ZEMORA_Piece*> queue{&tapped};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const engine::Vector2 from = PositionOf(queue[head]);
    allPiece_.ForEach([&](ZEMORA_Piece* q) {
      if (q->ID != level || inCluster.count(q)) return;
      if (engine::Vector2::Distance(from, PositionOf(q)) >= reach) return;
      inCluster.insert(q);
      cluster.push_back(q);
      queue.push_back(q);
    });
  }
  return cluster;
}

// Each round collects the whole set and makes one ball of the next level per pair, and those form
// the next round whatever their distance. Five balls of level 2 give two of level 3, the fifth
// leaving nothing behind; these give one of level 4, and the chain ends. The steps sent are 1 and
// 2, and the end reports a combo of 2.
void ZEMORA_PieceSpawner::MergeChain(int combo, const std::vector<ZEMORA_Piece*>& set) {
  if (set.size() < 2) {
    EventCenter::Send(GameEvent::MergeChainEnded, combo);
    return;
  }
  EventCenter::Send(GameEvent::MergeStep, combo + 1);
  // Collected balls go back to the pool, so they leave the set first; otherwise later searches and
  // saves would still find them. The order matters as well, since a new ball takes the slot freed
  // last.
  for (ZEMORA_Piece* piece : set) RemoveFromBoard(piece);
  std::vector<ZEMORA_Piece*> next;
  for (std::size_t i = 0; i < set.size(); ++i) {
    ZEMORA_Piece* piece = set[i];
    // Read before collecting: the collected piece goes back to the pool.
    const engine::Vector3 at = PositionOf(piece);
    const int level = piece->ID;
    piece->CollectAnim(poolManager_.Get());
    // The second ball of each pair, at an odd index, sets the place of the new one.
    if (i % 2 == 1) MergePair(level, at, next);
  }
  MergeChain(combo + 1, next);
}

void ZEMORA_PieceSpawner::MergePair(int level, engine::Vector3 at, std::vector<ZEMORA_Piece*>& next) {
  // Levels 0 to 8 become a ball one level higher that joins the board and the next round, and they
  // pay the merge reward.
  if (level <= kMaxBoardLevel - 1) {
    engine::GameObject* made = SpawnPiece(level + 1, at.x, at.y);
    SettleSynthesisReward({at.x, at.y, 0});
    auto* piece = made ? made->GetComponent<ZEMORA_Piece>() : nullptr;
    if (!piece) return;
    AddToBoard(piece);
    next.push_back(piece);
    return;
  }
  if (level != kMaxBoardLevel) return;
  // Two balls of level 9 make the watermelon. It joins neither the board nor the next round, so it
  // cannot merge or be saved, and no merge reward is settled here.
  engine::GameObject* made = SpawnPiece(kMaxPieceLevel, at.x, at.y);
  engine::Handle<ZEMORA_Piece> watermelon = made ? made->GetComponent<ZEMORA_Piece>() : nullptr;
  if (!watermelon) return;
  // The watermelon may be gone when the delay ends, so the action holds a handle and raises the
  // event only for a live one.
  InvokeDelay(kWatermelonSeconds, [watermelon] {
    if (ZEMORA_Piece* piece = watermelon.Get()) OnWatermelonAnim().Invoke(piece);
  });
}

void ZEMORA_PieceSpawner::SettleSynthesisReward(engine::Vector3 position) {
  double amount = GameConfigs::gameRewardConfig().mergeReward.GetReward();
  // The tip shows the very amount that was credited. The position is converted when the callback
  // runs, so it uses the camera and canvas of that moment.
  CurrencyManager::AddCurrency(CurrencyManager::kCash, amount, [position, amount] {
    EventCenter::Send(GameEvent::MergeRewardTip, ToGameUiWorld(position), amount);
  });
}

void ZEMORA_PieceSpawner::RandomSpawn() {
  bool full = false;
  // One ball with its centre above the line is enough to hold back the whole drop.
  allPiece_.ForEach([&](ZEMORA_Piece* p) { full = full || PositionOf(p).y > kFullLine; });
  if (full) return;
  const int count = spawnConfig_.NextSpawnCount();
  for (int i = 0; i < count; ++i) {
    // Three draws a piece, in this order.
    int level = spawnConfig_.PickWeighted();
    float x = engine::Random::Range(kSpawnMinX, kSpawnMaxX);
    float y = engine::Random::Range(kSpawnMinY, kSpawnMaxY);
    AddSpawned(SpawnPiece(level, x, y));
  }
  engine::AudioManager::PlaySound("falling");
}

void ZEMORA_PieceSpawner::SaveGameLayout() {
  saved_.clear();
  // Records are written in set order, and Spawn adds them back in that order, so the balls keep
  // their relative order after a reload.
  allPiece_.ForEach([&](ZEMORA_Piece* p) { saved_.push_back({PositionOf(p), p->ID}); });
  LocalData::SaveGameLayout(saved_);
}

void ZEMORA_PieceSpawner::CheckPlayableC() {
  // While the first-game guide is still due, its own finger leads the player and the hint stays
  // off.
  if (LocalData::GetGuideGame()) return;
  if (!hintTimer_) {
    engine::Handle<ZEMORA_PieceSpawner> self(this);
    hintTimer_ = QOR::Timer::Create(
        kHintSeconds, 1,
        [self] {
          if (ZEMORA_PieceSpawner* board = self.Get()) board->OnHintTimer();
        },
        true);
  }
  // The timer is created once and then reused; each restart begins the wait anew, so the hint
  // counts from the last load or merge.
  hintTimer_->Restart();
}

void ZEMORA_PieceSpawner::OnHintTimer() {
  if (ZEMORA_Piece* piece = FindMergeablePiece()) {
    SetFingerShown(true);
    if (engine::Transform* finger = Trans_Finger.Get()) finger->set_position(PositionOf(piece) + kFingerOffset);
    return;
  }
  EventCenter::Send(GameEvent::NoMergeLeft);
  // The shuffle callback is copied into the action, which therefore does not depend on this
  // spawner staying alive. Whether the free shuffle is still unused is checked when the delay
  // ends, not here.
  InvokeDelay(kRescueSeconds, [shuffle = shuffleBoard_] { FreeRescue(shuffle); });
}

ZEMORA_Piece* ZEMORA_PieceSpawner::FindMergeablePiece() const {
  return FindMergeablePiece([](const ZEMORA_Piece&) { return true; });
}

// Returns the earlier ball of the first pair that is close enough, or null. Balls that fail the
// filter are left out before grouping, so both partners satisfy it.
ZEMORA_Piece* ZEMORA_PieceSpawner::FindMergeablePiece(const std::function<bool(const ZEMORA_Piece&)>& eligible) const {
  // Groups by level in order of first appearance, each in set order.
  std::vector<std::pair<int, std::vector<ZEMORA_Piece*>>> groups;
  allPiece_.ForEach([&](ZEMORA_Piece* p) {
    if (!eligible(*p)) return;
    for (auto& [level, members] : groups) {
      if (level == p->ID) {
        members.push_back(p);
        return;
      }
    }
    groups.push_back({p->ID, {p}});
  });
  for (auto& [level, members] : groups) {
    // One member's radius stands for the whole group, since all share a level. Squared distances
    // avoid a root: with a radius of 0.5 and a margin of 0.1 the limit would be 1.21, and an
    // offset of 0.9 by 0.6 gives 1.17, which is a pair.
    const double reach = 2.0 * members.front()->radius() + kHintMargin;
    const double limit = reach * reach;
    for (std::size_t i = 0; i < members.size(); ++i) {
      const engine::Vector3 a = PositionOf(members[i]);
      for (std::size_t j = i + 1; j < members.size(); ++j) {
        const engine::Vector3 b = PositionOf(members[j]);
        const float dx = a.x - b.x, dy = a.y - b.y;
        if (dx * dx + dy * dy < limit) return members[i];
      }
    }
  }
  return nullptr;
}

void ZEMORA_PieceSpawner::SetFingerShown(bool shown) {
  if (engine::Transform* finger = Trans_Finger.Get()) finger->gameObject()->SetActive(shown);
}

void ZEMORA_PieceSpawner::InvokeDelay(float seconds, std::function<void()> action) {
  // The reward root runs the delay when there is one, so the action does not end with this
  // spawner; otherwise a coroutine of the spawner does it.
  if (auto* root = QOR::ZEMORA_RewardUIRoot::Instance()) {
    root->InvokeDelay(seconds, std::move(action));
    return;
  }
  StartCoroutine(DelayThen(seconds, std::move(action)));
}

}  // namespace zemora

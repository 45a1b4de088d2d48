#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/board/SavedPiece.h"
#include "game/board/SlotOrderedSet.h"
#include "game/board/ZEMORA_Piece.h"
#include "game/config/SpawnConfig.h"

namespace QOR {
class Timer;
}

namespace zemora {

class ZEMORA_PoolManager;

// The board: the pieces on it, the tap that merges a touching cluster in a
// chain of combos, the merge rewards, the refill from above, the saved board,
// the hint and the one free rescue.
// Fields: "Trans_Finger" (the hint hand).
class ZEMORA_PieceSpawner : public engine::MonoBehaviour, public PieceHolder {
 public:
  static constexpr const char* kTypeName = "ZEMORA_PieceSpawner";
  static constexpr const char* kGuidePropKey = "GuideProp";
  // Where an unreadable saved board is kept, raw, before a save replaces it.
  static constexpr const char* kBoardBackupKey = "GameLayoutData_Unreadable";
  static constexpr int kFreshPieces = 20;
  static constexpr float kSpawnMinX = -1.5f, kSpawnMaxX = 1.5f;
  static constexpr float kSpawnMinY = 9.0f, kSpawnMaxY = 12.0f;
  // A refill waits while any piece is above this line.
  static constexpr float kFullLine = 4.0f;
  static constexpr float kTapMargin = 0.2f;
  static constexpr double kHintMargin = 0.1;
  static constexpr float kHintSeconds = 5.0f;
  static constexpr float kRescueSeconds = 3.0f;
  static constexpr float kWatermelonSeconds = 0.5f;
  static constexpr engine::Vector3 kFingerOffset{0.6f, -0.6f, 0.0f};

  // Raised 0.5 s of game time after a level-10 piece is made, with it.
  static engine::Event<ZEMORA_Piece*>& OnWatermelonAnim();

  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void OnDestroy() override;

  // pools: where pieces come from and go back to; shuffleBoard: the one free
  // rescue's shuffle.
  void Initialize(ZEMORA_PoolManager* pools, std::function<void()> shuffleBoard);
  // The board at level load: the saved one (then a refill), or 20 fresh level-0 pieces.
  void Spawn();
  // A piece from the pool at (x, y, 0), at rest; not added to the board.
  engine::GameObject* SpawnPiece(int level, float x, float y);
  engine::GameObject* SpawnPieceByLevelItemConfig(const SavedPiece& record);
  // A tap on a piece.
  void Handle(ZEMORA_Piece* tapped);
  // The same-level pieces reached from the tapped one, in the order found.
  std::vector<ZEMORA_Piece*> FindCluster(ZEMORA_Piece& tapped) const;
  void MergeChain(int combo, const std::vector<ZEMORA_Piece*>& set);
  void SettleSynthesisReward(engine::Vector3 position);
  void RandomSpawn();
  void SaveGameLayout();
  void CheckPlayableC();
  void OnHintTimer();
  ZEMORA_Piece* FindMergeablePiece() const;
  // The same search among the pieces for which eligible holds.
  ZEMORA_Piece* FindMergeablePiece(const std::function<bool(const ZEMORA_Piece&)>& eligible) const;

  // Makes the piece a member of the board (hand-placed boards, tests).
  void AddToBoard(ZEMORA_Piece* piece);
  const SlotOrderedSet<ZEMORA_Piece*>& allPiece() const { return allPiece_; }
  const SpawnConfig& spawnConfig() const { return spawnConfig_; }
  const std::shared_ptr<QOR::Timer>& hintTimer() const { return hintTimer_; }

  engine::Handle<engine::Transform> Trans_Finger;

 private:
  void Forget(ZEMORA_Piece* piece) override;
  void RemoveFromBoard(ZEMORA_Piece* piece);
  void AddSpawned(engine::GameObject* go);
  engine::GameObject* Place(int level, engine::Vector3 position);
  void MergePair(int level, engine::Vector3 at, std::vector<ZEMORA_Piece*>& next);
  void SetFingerShown(bool shown);
  std::vector<SavedPiece> LoadBoard() const;
  // On the reward root, as the popups' delays run; here when there is none.
  void InvokeDelay(float seconds, std::function<void()> action);

  SlotOrderedSet<ZEMORA_Piece*> allPiece_;
  engine::Handle<ZEMORA_PoolManager> poolManager_;
  SpawnConfig spawnConfig_;
  std::shared_ptr<QOR::Timer> hintTimer_;
  std::vector<SavedPiece> saved_;
  std::function<void()> shuffleBoard_;
};

}  // namespace zemora

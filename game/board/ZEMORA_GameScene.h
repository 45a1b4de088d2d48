#pragma once
#include <vector>

#include "app/framework/MonoSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class AssetHandle;
}

namespace zemora {

class ZEMORA_PieceSpawner;
class ZEMORA_PoolManager;
class ZEMORA_Raycast;

// The play field's root: level load, the first-game guide, the rate-us
// trigger, the combo popup cooldown and the board shuffle.
// Fields: "poolManager", "pieceSpawner", "raycast" (objects holding them).
class ZEMORA_GameScene : public QOR::MonoSingleton<ZEMORA_GameScene> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_GameScene";
  static constexpr const char* kGuideMaskAddress = "GuideMask";
  // A shuffled ball drops from this far above its new place.
  static constexpr engine::Vector3 kShuffleLift{0.0f, 12.0f, 0.0f};

  static engine::Event<>& LoadLevelEvent();
  static engine::Event<>& LoadLevelCompletedEvent();

  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void OnDestroy() override;

  // Once, by the start-up road, after the scene is instantiated.
  void Init();
  void LoadLevel();
  void LoadLevelCompleted();
  void CheckGuideGame();
  void CheckRateUs();
  // After the combo popup closes: the next may open once the cooldown has passed.
  void ComboTimeout();
  // Every active ball jumps above another's place, none two on one; true.
  bool Shuffle();

  engine::Handle<ZEMORA_PoolManager> poolManager;
  engine::Handle<ZEMORA_PieceSpawner> pieceSpawner;
  engine::Handle<ZEMORA_Raycast> raycast;
  bool isComboShow = false;

 private:
  static void OnGuideMaskLoaded(engine::AssetHandle& handle);

  bool rateUsSubscribed_ = false;
  std::vector<engine::Vector3> shufflePositions_;
  std::vector<engine::Transform*> shuffleTransforms_;
};

}  // namespace zemora

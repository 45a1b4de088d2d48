/*
 * Shows how many watermelons have been counted and animates each new one on its way to the
 * counter. The spawner's event starts a flight: board clicks are locked, the piece goes back to
 * its pool and the flying image runs a tween sequence. OnLanded ends the flight, stores the new
 * count and queues the reward popup. flights_ ties the two ends together, and clicks come back
 * when it returns to zero.
 */
#include "game/views/ZEMORA_WatermelonView.h"

#include <fmt/format.h>

#include "app/storage/LocalData.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/rewards/RewardPopupCalls.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/board/ZEMORA_Piece.h"
#include "game/board/ZEMORA_PieceSpawner.h"
#include "game/board/ZEMORA_PoolManager.h"
#include "game/board/ZEMORA_Raycast.h"
#include "sdk/tracking/Analytics.h"

namespace zemora {

void ZEMORA_WatermelonView::Start() {
  BindUi();
  UpdateText();
  subscription_ = ZEMORA_PieceSpawner::OnWatermelonAnim().Add([this](ZEMORA_Piece* w) { UpdataWatermelonNumber(w); });
  if (flyingImage) flyingImage->gameObject()->SetActive(false);
}

void ZEMORA_WatermelonView::OnDestroy() {
  // The handler captures this, so it must be off the spawner's event before the object is gone.
  if (subscription_) ZEMORA_PieceSpawner::OnWatermelonAnim().Remove(subscription_);
  // Flights still in the air die with this object; the board must not stay locked.
  if (flights_ > 0) ZEMORA_Raycast::canClick() = true;
}

void ZEMORA_WatermelonView::BindUi() {
  auto* binder = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder) {
    engine::Log::Error("ZEMORA_WatermelonView has no ZEMORA_PrefabBinder");
    return;
  }
  binder->Init();
  countText = binder->GetObj<engine::Text>("Text_Text");
  counterIcon = binder->GetObj<engine::GameObject>("GameObj_Image_Watermelon");
  watermelonImage = binder->GetObj<engine::RectTransform>("RecTrans_Image_Watermelon");
  flyingImage = binder->GetObj<engine::RectTransform>("RecTrans_Image_Watermelon_1");
}

void ZEMORA_WatermelonView::UpdataWatermelonNumber(ZEMORA_Piece* watermelon) {
  ZEMORA_Raycast::canClick() = false;
  ++flights_;
  auto* scene = ZEMORA_GameScene::Instance();
  if (ZEMORA_PoolManager* pools = scene ? scene->poolManager.Get() : nullptr) {
    if (watermelon) pools->Despawn(watermelon->gameObject());
  }
  // The stored count rises only on landing, so zero here means that no watermelon has been counted
  // yet.
  if (LocalData::GetWatermelonNumber() == 0) QOR::Analytics::Track("guide_tile_suc");
  engine::Log::Info(fmt::format("WatermelonView: a watermelon flies to its counter ({} in the air)", flights_));
  // With nothing to animate, the watermelon lands at once; returning without OnLanded would leave
  // the flight counted and the board locked.
  if (!flyingImage || !counterIcon) {
    OnLanded();
    return;
  }
  // World (0, 0, 0) of the UI, where the reward popups' coins also start.
  flyingImage->set_position(engine::Vector3::zero());
  flyingImage->set_localScale(engine::Vector3::zero());
  flyingImage->gameObject()->SetActive(true);
  WatermelonAnim(counterIcon->transform()->position()).OnComplete([this] { OnLanded(); });
}

// A flight lasts three steps of kStepSeconds, 1.5 seconds in all: grow to 1.2, settle to 1, then
// move and shrink together, since Join runs beside the move. The link ends the sequence with the
// game object, so OnComplete does not reach a destroyed view.
engine::Sequence ZEMORA_WatermelonView::WatermelonAnim(engine::Vector3 destination) {
  auto sequence = engine::Tweens::Sequence();
  sequence.SetLink(gameObject());
  sequence.Append(engine::DOScale(flyingImage, kPeakScale, kStepSeconds));
  sequence.Append(engine::DOScale(flyingImage, engine::Vector3::one(), kStepSeconds));
  sequence.Append(engine::DOMove(flyingImage, destination, kStepSeconds));
  sequence.Join(engine::DOScale(flyingImage, 0.0f, kStepSeconds));
  return sequence;
}

void ZEMORA_WatermelonView::OnLanded() {
  --flights_;
  // Flights share one image and one lock. With two in the air the first landing brings flights_ to
  // 1 and leaves both alone; the second hides the image and unlocks the board.
  if (flights_ == 0) {
    if (flyingImage) flyingImage->gameObject()->SetActive(false);
    ZEMORA_Raycast::canClick() = true;
  }
  LocalData::SetWatermelonNumber(LocalData::GetWatermelonNumber() + 1);
  engine::Log::Info(fmt::format("WatermelonView: watermelon {} counted", LocalData::GetWatermelonNumber()));
  QueueMaxBallRewardPopup();
  UpdateText();
}

void ZEMORA_WatermelonView::UpdateText() {
  if (countText) countText->set_text(fmt::format("x{0}", LocalData::GetWatermelonNumber()));
}

}  // namespace zemora

/*
 * Turns merge combos into stored chest progress and rewards. Each MergeStep event adds its combo
 * to the number in LocalData, redraws the bar and lets CheckChest decide whether a further third
 * was reached. Progress and the last rewarded chest are both stored, so Start can run the same
 * check on what an earlier run left behind.
 */
#include "game/views/ZEMORA_StageChest.h"

#include <fmt/format.h>

#include <cmath>

#include "app/storage/LocalData.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "features/rewards/RewardPopupCalls.h"
#include "game/config/GameConfigs.h"
#include "game/economy/GameEvents.h"

namespace zemora {

int ZEMORA_StageChest::UsableTarget(int configured) {
  // Fill divides by the result, so zero or a negative number must not become the target.
  if (configured > 0) return configured;
  engine::Log::Error(
      fmt::format("ZEMORA_StageChest: a chest target of {} cannot fill; {} is used", configured, kDefaultTarget));
  return kDefaultTarget;
}

void ZEMORA_StageChest::Start() {
  BindUi();
  target = UsableTarget(GameConfigs::gameRewardConfig().chestReward.target);
  // Kept in a member because OnDestroy must hand the same callback to RemoveListener.
  onMergeStep_ = CallBack<int>::Bind(this, &ZEMORA_StageChest::OnMergeStep);
  EventCenter::AddListener(GameEvent::MergeStep, onMergeStep_);
  const float fill = Fill();
  if (progress) progress->set_fillAmount(fill);
  CheckChest(fill);
}

void ZEMORA_StageChest::OnDestroy() {
  if (onMergeStep_) EventCenter::RemoveListener(GameEvent::MergeStep, onMergeStep_);
}

void ZEMORA_StageChest::BindUi() {
  auto* binder = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder) {
    engine::Log::Error("ZEMORA_StageChest has no ZEMORA_PrefabBinder");
    return;
  }
  binder->Init();
  for (std::size_t i = 0; i < chests.size(); ++i) {
    chests[i] = binder->GetObj<engine::Button>(fmt::format("Btn_Image_Chest_{}", i + 1));
  }
  progress = binder->GetObj<engine::Image>("Image_ChesProgress");
}

float ZEMORA_StageChest::Fill() const {
  return static_cast<float>(LocalData::GetChestProgress()) / static_cast<float>(target);
}

void ZEMORA_StageChest::OnMergeStep(int combo) {
  LocalData::SetChestProgress(LocalData::GetChestProgress() + combo);
  const float fill = Fill();
  if (progress) progress->set_fillAmount(fill);
  CheckChest(fill);
}

void ZEMORA_StageChest::CheckChest(float fill) {
  for (std::size_t i = 0; i < chests.size(); ++i) {
    if (chests[i]) chests[i]->set_interactable(fill < kOpenedAt[i]);
  }
  // Single precision, so that 10/30 times 3 is exactly 1.
  const int reached = static_cast<int>(std::trunc(3.0f * fill));
  // The stored index holds the thirds already rewarded. With a target of 30, progress 10 gives 1
  // and queues a popup; 14 still gives 1 and queues nothing.
  if (LocalData::GetChestIdx() < reached) {
    LocalData::SetChestIdx(reached);
    engine::Log::Info(fmt::format("StageChest: chest {} of 3 is ready at {}/{}", std::min(reached, 3),
                                  LocalData::GetChestProgress(), target));
    QueueChestRewardPopup();
  }
  // The new round begins at 0 whatever the surplus: 29 plus a combo of 4 makes 33 of 30, and the 3
  // are not carried over.
  if (fill >= 1.0f) {
    LocalData::SetChestIdx(0);
    LocalData::SetChestProgress(0);
  }
}

}  // namespace zemora

/*
 * Answers the end of a merge chain with a banner and a sound and, for long chains, the combo
 * popup. Start subscribes AddCombo to MergeChainEnded; AddCombo fires the animation, picks the tip
 * and then tests whether to queue the popup. The scene's isComboShow is the shared gate: a popup
 * is queued only while it is true, and the callback in QueuePopup lowers it.
 */
#include "features/rewards/ZEMORA_ComboShow.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "features/rewards/ZEMORA_CollectRewardView.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/config/GameConfigs.h"
#include "game/economy/GameEvents.h"

namespace zemora {

void ZEMORA_ComboShow::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoBehaviour::Deserialize(fields, context);
  // Without the field the current Tips stay as they are.
  if (!fields.contains("Tips")) return;
  Tips.clear();
  for (const auto& ref : fields["Tips"]) Tips.emplace_back(context.ResolveObject(ref));
}

void ZEMORA_ComboShow::Start() {
  animator_ = GetComponent<engine::Animator>();
  onChainEnded_ = CallBack<int>::Bind(this, &ZEMORA_ComboShow::AddCombo);
  EventCenter::AddListener(MergeChainEnded, onChainEnded_);
}

void ZEMORA_ComboShow::OnDestroy() {
  // If Start has not run, there is no listener to remove.
  if (onChainEnded_) EventCenter::RemoveListener(MergeChainEnded, onChainEnded_);
}

bool ZEMORA_ComboShow::InvokeAnimationEvent(const std::string& method) {
  if (method != "Hide") return false;
  for (auto& tip : Tips) {
    if (auto* go = tip.Get()) go->SetActive(false);
  }
  return true;
}

void ZEMORA_ComboShow::AddCombo(int combo) {
  if (combo < 2) return;
  engine::Log::Info(fmt::format("ComboShow: a chain of {} combos", combo));
  engine::AudioManager::PlaySound("combo");
  if (animator_) animator_->SetTrigger("Show");
  ShowTip(combo);
  const auto& config = GameConfigs::gameRewardConfig().comboReward;
  // An empty list logs and asks for more than any chain reaches.
  if (combo < config.GetMinCombo()) return;
  ZEMORA_GameScene* scene = ZEMORA_GameScene::Instance();
  if (!scene || !scene->isComboShow) return;
  engine::Log::Info("ComboShow: the chain queues the combo popup");
  QueuePopup();
}

void ZEMORA_ComboShow::ShowTip(int combo) {
  if (Tips.empty()) return;
  // With 4 tips, a chain of 2 shows tip 0, 3 shows tip 1, and 9 gives 7, held at 3. An empty list
  // has to return before this, since clamp needs an upper bound that is not below the lower.
  const int shown = std::clamp(combo - 2, 0, static_cast<int>(Tips.size()) - 1);
  for (int i = 0; i < static_cast<int>(Tips.size()); ++i) {
    if (auto* go = Tips[i].Get()) go->SetActive(i == shown);
  }
}

// Every result holds further popups back; the close starts the cooldown.
// The banner may be gone by then, so the callback reaches the scene afresh.
void ZEMORA_ComboShow::QueuePopup() {
  ZEMORA_CollectComboView::Show([](QOR::ViewResult result) {
    ZEMORA_GameScene* scene = ZEMORA_GameScene::Instance();
    if (!scene) return;
    scene->isComboShow = false;
    if (result == QOR::ViewResult::Destroy) scene->ComboTimeout();
  });
}

}  // namespace zemora

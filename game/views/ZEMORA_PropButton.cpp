/*
 * Runs the prop button from press to refill. OnPressed spends one prop on a shuffle or, with none
 * left, goes to AskForVideo, whose success callback adds the configured count. LocalData holds the
 * count, so CheckUseable has to run after each change to bring badges and text up to date. Two
 * board events only drive the animation: NoMergeLeft starts "breathe", and FreeRescueShuffleGiven
 * stops it.
 */
#include "game/views/ZEMORA_PropButton.h"

#include <fmt/format.h>

#include "app/storage/LocalData.h"
#include "app/storage/LocalizedTerms.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "app/views/ZEMORA_ToastView.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/board/ZEMORA_Raycast.h"
#include "game/config/GameConfigs.h"
#include "game/economy/AdHelper.h"
#include "game/economy/GameEvents.h"
#include "sdk/tracking/Analytics.h"

namespace zemora {

void ZEMORA_PropButton::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoBehaviour::Deserialize(fields, context);
  propType = static_cast<PropType>(engine::FieldValue(fields, "propType", static_cast<int>(propType)));
}

void ZEMORA_PropButton::OnDestroy() {
  // The callbacks are empty until Init has run, so a button that was never initialised removes
  // nothing.
  if (onNoMove_) EventCenter::RemoveListener(GameEvent::NoMergeLeft, onNoMove_);
  if (onRescue_) EventCenter::RemoveListener(GameEvent::FreeRescueShuffleGiven, onRescue_);
}

void ZEMORA_PropButton::Init() {
  if (auto* binder = GetComponent<ZEMORA_PrefabBinder>()) {
    binder->Init();
    countBadge = binder->GetObj<engine::GameObject>("GameObj_Image_Count");
    adBadge = binder->GetObj<engine::GameObject>("GameObj_Image_Ad");
    countText = binder->GetObj<engine::Text>("TMP_Count");
    animator = binder->GetObj<engine::Animator>("Animator");
    button = binder->SetButton("Btn", [this] { OnPressed(); });
  } else {
    engine::Log::Error("ZEMORA_PropButton has no ZEMORA_PrefabBinder");
  }
  CheckUseable();
  // A repeated Init binds the widgets again but must not add the listeners twice.
  if (onNoMove_) return;
  onNoMove_ = CallBack<>::From(this, [this] { SetTrigger("breathe"); });
  onRescue_ = CallBack<>::From(this, [this] { SetTrigger("stop"); });
  EventCenter::AddListener(GameEvent::NoMergeLeft, onNoMove_);
  EventCenter::AddListener(GameEvent::FreeRescueShuffleGiven, onRescue_);
}

bool ZEMORA_PropButton::CheckUseable() {
  const int count = LocalData::GetPropCount(propType);
  // The two tests are complements, so exactly one badge is active: a count of 3 shows the count
  // badge, 0 or -1 the video badge.
  if (countBadge) countBadge->SetActive(count > 0);
  if (adBadge) adBadge->SetActive(count <= 0);
  if (countText) countText->set_text(std::to_string(count));
  return count > 0;
}

void ZEMORA_PropButton::OnPressed() {
  // Comes before every early return, so any press ends the hint animation, even one that does
  // nothing else.
  SetTrigger("stop");
  if (propType != PropType::Refresh) return;
  // A negative count (a bad configured start) must not shuffle for free.
  if (LocalData::GetPropCount(propType) <= 0) {
    AskForVideo();
    return;
  }
  // Tested after the count, so the video offer doesn't depend on whether the board accepts clicks.
  if (!ZEMORA_Raycast::canClick()) return;
  QOR::Analytics::Track("prop_refresh");
  auto* scene = ZEMORA_GameScene::Instance();
  // A prop is used up only when Shuffle reports success; a refused shuffle or an absent scene
  // leaves the count alone.
  if (scene && scene->Shuffle()) {
    LocalData::AddPropCount(propType, -1);
    CheckUseable();
    engine::Log::Info(fmt::format("PropButton: the board is shuffled; {} left", LocalData::GetPropCount(propType)));
  }
}

void ZEMORA_PropButton::AskForVideo() {
  // Presses while a request is open are ignored; either callback below clears the flag.
  if (videoPending_) return;
  videoPending_ = true;
  engine::Handle<ZEMORA_PropButton> self(this);
  // Copied because the callback may run after the button is gone. The refill is then still booked,
  // and only the flag and the badges need the live button.
  const PropType prop = propType;
  AdHelper::ShowVideoAd(
      kVideoPlacement,
      [self, prop] {
        LocalData::AddPropCount(prop, GameConfigs::gameCommonConfig().propConfig.perVideoCount);
        engine::Log::Info(fmt::format("PropButton: a video refilled the prop to {}", LocalData::GetPropCount(prop)));
        if (ZEMORA_PropButton* button = self.Get()) {
          button->videoPending_ = false;
          button->CheckUseable();
        }
      },
      [self] {
        QOR::ZEMORA_ToastView::Show(LocalizedTerms::Toast::LoadAdFail(), 1);
        if (ZEMORA_PropButton* button = self.Get()) button->videoPending_ = false;
      });
}

void ZEMORA_PropButton::SetTrigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

}  // namespace zemora

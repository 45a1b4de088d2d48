/*
 * Spins the wheel to a slot chosen beforehand and pays that slot when the wheel stops. Start binds
 * the interface, collects the items from the wheel's children and gives the usable ones their
 * configured slots. Spin picks an index, turns it into an angle and leaves payment and closing to
 * the rotation's completion. One index serves the configured slots, the items and kAngles, so
 * their orders must agree.
 */
#include "features/wheel/ZEMORA_WheelView.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/wheel/ZEMORA_WheelItem.h"
#include "game/config/GameConfigs.h"
#include "sdk/tracking/Analytics.h"

namespace zemora {

// Whole turns leave the resting place unchanged and only lengthen the spin. Were kTurns 5, an
// angle of 90 with jitter -4 would give 90 - 4 + 360 - 1800 = -1354, which rests at 86.
float ZEMORA_WheelView::TargetAngle(int slot, int jitter) {
  return kAngles[static_cast<std::size_t>(slot)] + static_cast<float>(jitter) + 360.0f - kTurns * 360.0f;
}

void ZEMORA_WheelView::Start() {
  engine::AudioManager::PlaySound("popup");
  BindUi();
  const auto& slots = GameConfigs::wheelConfig().slots;
  // Counted after BindUi, which fills items.
  const int usable = UsableSlots();
  if (static_cast<int>(slots.size()) > usable) {
    engine::Log::Error(fmt::format("ZEMORA_WheelView: {} slots are configured for {} places; the rest are left out",
                                   slots.size(), usable));
  }
  for (int i = 0; i < usable; ++i) items[static_cast<std::size_t>(i)]->Init(slots[static_cast<std::size_t>(i)]);
  QOR::Analytics::Track("redeem_spin_show");
}

void ZEMORA_WheelView::BindUi() {
  auto* binder = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder) {
    engine::Log::Error("ZEMORA_WheelView has no ZEMORA_PrefabBinder");
    return;
  }
  binder->Init();
  spinButton = binder->SetButton("Button_Spin", [this] { OnSpinClicked(); });
  wheel = binder->GetObj<engine::RectTransform>("RecTrans_WheelItems");
  animator = binder->GetObj<engine::Animator>("Animator_WheelView");
  items.clear();
  if (!wheel) return;
  for (int i = 0; i < wheel->childCount(); ++i) {
    if (auto* item = wheel->GetChild(i)->gameObject()->GetComponent<ZEMORA_WheelItem>()) items.push_back(item);
  }
}

int ZEMORA_WheelView::UsableSlots() const {
  const auto configured = static_cast<int>(GameConfigs::wheelConfig().slots.size());
  // With 8 slots configured, 6 items found and 8 angles the answer would be 6; without a bound
  // wheel, items is empty and it is 0.
  return std::min({configured, static_cast<int>(items.size()), static_cast<int>(kAngles.size())});
}

void ZEMORA_WheelView::OnSpinClicked() {
  QOR::Analytics::Track("redeem_spin_go");
  engine::AudioManager::PlaySound("click");
  Spin();
}

void ZEMORA_WheelView::Spin() {
  if (spinButton) {
    if (!spinButton->interactable()) return;
    spinButton->set_interactable(false);
  }
  // Passes the usable count because the result indexes both kAngles and items.
  const int slot = GameConfigs::wheelConfig().PickRewardIndex(UsableSlots());
  if (slot < 0 || !wheel) {
    engine::Log::Error("ZEMORA_WheelView: the wheel has no slot to land on; it pays nothing");
    QOR::PlayCloseAnimation(*this, animator);
    return;
  }
  const int jitter = engine::Random::Range(-10, 10);
  const float target = TargetAngle(slot, jitter);
  engine::Log::Info(fmt::format("WheelView: the spin lands on slot {} ({} degrees)", slot, target));
  ZEMORA_WheelItem* item = items[static_cast<std::size_t>(slot)];
  // FastBeyond360 lets the rotation run through full turns instead of taking the short way to the
  // same angle.
  engine::DOLocalRotate(wheel, {0, 0, target}, kSpinSeconds, engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([this, item] {
        item->Settle();
        QOR::PlayCloseAnimation(*this, animator);
      });
}

}  // namespace zemora

/*
 * Runs one option card by handing its logic to a state machine. Init builds the machine, gives it
 * the card's two state components and starts it, after which a coroutine ticks it. The machine
 * plays animations back through PlayAnim.
 */
#include "features/withdraw/views/ZEMORA_WithdrawItem.h"

#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Animator.h"
#include "features/withdraw/WithdrawManager.h"
#include "features/withdraw/views/ZEMORA_CompeleteState.h"
#include "features/withdraw/views/ZEMORA_ConditionState.h"

namespace zemora {

void ZEMORA_WithdrawItem::Init(ZEMORA_WithdrawView* view, int optionId) {
  auto* binder = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder) {
    engine::Log::Error("ZEMORA_WithdrawItem has no ZEMORA_PrefabBinder");
    return;
  }
  binder->Init();
  parentView = view;
  // Looked up before the machine starts, so a trigger sent during StartState finds the animator.
  animator_ = binder->GetObj<engine::Animator>("Animator_WithdrawItemTemplate");
  machine_ = std::make_unique<WithdrawItemStateMachine>(optionId, [this](const std::string& t) { PlayAnim(t); });
  machine_->AddState(WithdrawItemState::Condition, binder->GetObj<ZEMORA_ConditionState>("ConditionState_Condition"));
  machine_->AddState(WithdrawItemState::Compelete, binder->GetObj<ZEMORA_CompeleteState>("CompeleteState_Compelete"));
  // Both states must be added before this, as the option's stored state decides which one starts.
  machine_->StartState(static_cast<WithdrawItemState>(machine_->data.state));
  StartCoroutine(TickEverySecond());
}

void ZEMORA_WithdrawItem::PlayAnim(const std::string& trigger) {
  if (auto* a = animator_.Get()) a->SetTrigger(trigger);
}

engine::Routine ZEMORA_WithdrawItem::TickEverySecond() {
  while (true) {
    // The wait comes first, so the first tick is a second after Init. Real time keeps the ticks
    // going when game time is slowed or paused.
    co_await engine::WaitForSecondsRealtime(1);
    if (machine_) machine_->Tick();
  }
}

}  // namespace zemora

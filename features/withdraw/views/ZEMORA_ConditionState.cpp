/*
 * Runs an option's card from its conditions to payment. EnterState fills the rows and UpdateState
 * counts those met into ready. A tap starts a path of account form, readiness check, verification
 * code and confirmation, where a step already satisfied is passed over; each view's result calls
 * the next step. pathInProgress blocks a second tap, and step_ tells a closing view whether the
 * path has moved on. Pay checks everything again, takes the cash and changes the state, and
 * ExitState records the withdrawal.
 */
#include "features/withdraw/views/ZEMORA_ConditionState.h"

#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalizedTerms.h"
#include "app/storage/PrefsStore.h"
#include "app/views/ZEMORA_ToastView.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/withdraw/WithdrawManager.h"
#include "features/withdraw/WithdrawTexts.h"
#include "features/withdraw/WithdrawWheelFlag.h"
#include "features/withdraw/views/ZEMORA_ConfirmAccountView.h"
#include "features/withdraw/views/ZEMORA_FillAccountView.h"
#include "features/withdraw/views/ZEMORA_VerificationCodeView.h"
#include "features/withdraw/views/ZEMORA_WithdrawItemCondition.h"
#include "game/economy/CurrencyManager.h"
#include "sdk/QORSDK.h"

namespace zemora {
namespace {

constexpr float kToastSeconds = 1;
constexpr const char* kTaskFinishKey = "redeem_task_finish";

void NotCompletedToast() {
  QOR::ZEMORA_ToastView::Show(LocalizedTerms::Toast::WithdrawalTaskNotCompleted(), kToastSeconds);
}

}  // namespace

// Each step opens its view; a view that closes while its step is still the
// path's last one ends the path.
template <class TView>
void ZEMORA_ConditionState::Open(std::function<void(QOR::ViewResult)> on) {
  auto* root = QOR::ZEMORA_RewardUIRoot::Instance();
  if (!root) return EndPath();
  // Suppose the account form opens as step 1. If its close leads on to CheckReady, step_ becomes
  // 2, so the comparison with 1 fails and the path stays open. If nothing follows, step_ is still
  // 1 and the path ends.
  const int step = ++step_;
  engine::Handle<engine::Object> alive = this;
  root->AddView<TView>({}, [this, alive, step, on = std::move(on)](QOR::ViewResult result) {
    // The card may be destroyed while the view is open, so the handle is tested before any member
    // is touched.
    if (!alive || result == QOR::ViewResult::ShowSuccess) return;
    // Must run before the step comparison, because this call is what may open the next step.
    on(result);
    if (result == QOR::ViewResult::Destroy && step == step_) EndPath();
  });
}

void ZEMORA_ConditionState::Init(WithdrawItemStateMachine* owner, WithdrawItemState stands) {
  ZEMORA_StateObject::Init(owner, stands);
  conditionsObj.clear();
  for (auto* row : gameObject()->GetComponentsInChildren<ZEMORA_WithdrawItemCondition>(true))
    conditionsObj.push_back(row);
  if (engine::Transform* t = transform()->Find("TMP_Amount"))
    TMP_Amount = t->gameObject()->GetComponent<engine::Text>();
  if (engine::Transform* t = transform()->Find("GameObj_Finger")) GameObj_Finger = t->gameObject();
  button = GetComponent<engine::Button>();
  if (button) button->onClick.Add([this] { OnClick(); });
  if (TMP_Amount) TMP_Amount->set_text(FormatCashWithSymbol(machine->data.amount));
}

void ZEMORA_ConditionState::EnterState() {
  gameObject()->SetActive(true);
  conditionCount = machine->option ? static_cast<int>(machine->option->conditions.size()) : 0;
  if (GameObj_Finger) GameObj_Finger->SetActive(false);
  if (conditionCount > static_cast<int>(conditionsObj.size())) {
    engine::Log::Error("WithdrawItem: option " + std::to_string(machine->optionId) + " has more conditions than rows");
  }
  for (std::size_t i = 0; i < conditionsObj.size(); ++i) {
    auto* row = conditionsObj[i].Get();
    if (!row) continue;
    // Row i shows condition i; rows left over are hidden.
    if (static_cast<int>(i) < conditionCount) {
      row->Init(machine->option->conditions[i]);
    } else {
      row->gameObject()->SetActive(false);
    }
  }
  // Must come before SendTaskFinishOnce, which reads the ready value computed here.
  UpdateState();
  SendTaskFinishOnce();
}

void ZEMORA_ConditionState::UpdateState() {
  int met = 0;
  for (auto& row : conditionsObj) {
    if (row) met += row->UpdateInfo();
  }
  // An option without conditions has a count of 0, so it is ready when no row adds to met.
  ready = met == conditionCount;
  if (auto* finger = GameObj_Finger.Get(); finger && finger->activeSelf() != ready) finger->SetActive(ready);
}

void ZEMORA_ConditionState::SendTaskFinishOnce() {
  if (!machine->option) return;
  // The flag is kept by amount, not by option id, so options of equal amount share one report.
  const std::string key = kTaskFinishKey + engine::FormatDouble(machine->option->amount);
  if (!ready || !PrefsStore::GetBool(key, true)) return;
  QOR::QORSDK::Instance().Track(kTaskFinishKey, {"result", machine->option->amount, "type",
                                                 EnumName(WithdrawManager::Instance()->GetSelectedAccountType())});
  PrefsStore::SetBool(key, false);
}

void ZEMORA_ConditionState::OnClick() {
  engine::AudioManager::PlaySound(withdraw_sound::kClick);
  QOR::QORSDK::Instance().Track("redeem_level_click", {"result", machine->data.amount});
  if (pathInProgress) return;
  pathInProgress = true;
  CheckAccount();
}

void ZEMORA_ConditionState::CheckAccount() {
  if (WithdrawManager::Instance()->SelectedAccount()) return CheckReady();
  Open<ZEMORA_FillAccountView>([this](QOR::ViewResult result) {
    // The account is looked up only when the form has closed, whether it was submitted or put off;
    // without one the path ends in Open.
    if (result != QOR::ViewResult::Destroy) return;
    if (WithdrawManager::Instance()->SelectedAccount()) CheckReady();
  });
}

void ZEMORA_ConditionState::CheckReady() {
  // Leaves the form's step behind, so its close no longer ends the path for the steps that follow.
  ++step_;
  if (!ready) {
    NotCompletedToast();
    return EndPath();
  }
  CheckVerification();
}

void ZEMORA_ConditionState::CheckVerification() {
  if (WithdrawManager::Instance()->GetVerificationCodeDone()) return Confirm();
  Open<ZEMORA_VerificationCodeView>([this](QOR::ViewResult result) {
    if (result == QOR::ViewResult::BusinessCompleted) {
      // Stored before confirming, so a user who cancels the confirmation is not asked for the code
      // again.
      WithdrawManager::Instance()->SetVerificationCodeDone(true);
      Confirm();
    }
  });
}

void ZEMORA_ConditionState::Confirm() {
  Open<ZEMORA_ConfirmAccountView>([this](QOR::ViewResult result) {
    if (result == QOR::ViewResult::BusinessCompleted) Pay();
  });
}

// The state may have changed and the balance moved since the card was tapped.
void ZEMORA_ConditionState::Pay() {
  // Without the new step number, the confirmation's late close could end a path started after this
  // one.
  ++step_;  // the path ends here, whatever the confirmation's close says
  EndPath();
  // The card must still be in this state and the stored record still open, or an option already
  // completed could be paid twice.
  const bool open =
      machine->current() == this && WithdrawManager::Instance()->GetWithdrawData(machine->optionId).state ==
                                        static_cast<int>(WithdrawItemState::Condition);
  if (!open || !machine->option) return NotCompletedToast();
  UpdateState();
  const double cost = machine->option->CashCost();
  // The cost is the sum over all cash conditions: with targets 50 and 20 it is 70, so a balance of
  // 60 is refused even if each row counts as met on its own.
  if (!ready || GetCashBalance() < cost) return NotCompletedToast();
  if (machine->option->openWheelAfter) *withdraw_view::ShowWheelView = true;
  for (const auto& c : machine->option->conditions) {
    // Only cash conditions are spent; the other kinds are just thresholds to reach.
    if (c.type != CashBalance) continue;
    CurrencyManager::AddCurrency(CurrencyManager::kCash, -c.target, [] { CurrencyManager::RaiseCurrencyChanged(); });
  }
  machine->ChangeState(WithdrawItemState::Compelete);
}

void ZEMORA_ConditionState::ExitState() {
  // The records are changed here and not in Pay, so leaving this state by any route stamps and
  // completes the option.
  auto manager = WithdrawManager::Instance();
  manager->StampWithdrawal(machine->optionId);
  manager->CompleteWithdraw(machine->optionId);
  gameObject()->SetActive(false);
}

}  // namespace zemora

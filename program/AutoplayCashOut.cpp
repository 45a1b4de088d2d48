#include "program/AutoplayCashOut.h"

#include <algorithm>

#include "app/startup/ZEMORA_UIRoots.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/withdraw/WithdrawManager.h"
#include "features/withdraw/views/ZEMORA_ConditionState.h"
#include "features/withdraw/views/ZEMORA_ConfirmAccountView.h"
#include "features/withdraw/views/ZEMORA_FillAccountView.h"
#include "features/withdraw/views/ZEMORA_VerificationCodeView.h"
#include "features/withdraw/views/ZEMORA_WithdrawEntrance.h"
#include "features/withdraw/views/ZEMORA_WithdrawItem.h"
#include "features/withdraw/views/ZEMORA_WithdrawItemCondition.h"
#include "features/withdraw/views/ZEMORA_WithdrawView.h"

namespace zemora {
namespace {

template <class T>
T* Live() {
  T* found = engine::FindObjectOfType<T>();
  return found && !found->IsClosed() ? found : nullptr;
}

template <class T>
T* Bound(const engine::Component& view, const char* name) {
  auto* binder = view.GetComponent<ZEMORA_PrefabBinder>();
  return binder ? binder->GetObj<T>(name) : nullptr;
}

bool ConditionsMet(const WithdrawLevelConfig& option) {
  return !option.conditions.empty() && std::all_of(option.conditions.begin(), option.conditions.end(), [](auto c) {
    return ZEMORA_WithdrawItemCondition::Progress(c.type) >= c.target;
  });
}

}  // namespace

void AutoplayCashOut::Start(engine::Engine& engine, PayoutAccount account) {
  engine.Service<AutoplayCashOut>().account_ = std::move(account);
}

bool AutoplayCashOut::Press(const PressOnUi& press) {
  press_ = press;
  // The topmost cash-out view first: the path opens each over the screen.
  if (auto* v = Live<ZEMORA_VerificationCodeView>()) return OnVerification(*v);
  if (auto* v = Live<ZEMORA_ConfirmAccountView>()) return OnConfirmation(*v);
  if (auto* v = Live<ZEMORA_FillAccountView>()) return OnAccountForm(*v);
  if (auto* v = Live<ZEMORA_WithdrawView>()) return OnWithdrawScreen(*v);
  return OnEntrance();
}

bool AutoplayCashOut::PressOn(const engine::Component* target, const std::string& what) const {
  auto* rect = target ? target->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !press_) return false;
  press_(*rect, what);
  return true;
}

// A player taps the field and types; the keyboard here is the text set.
bool AutoplayCashOut::TypeInto(engine::InputField* field, const std::string& text, const std::string& what) const {
  if (!PressOn(field, what)) return false;
  field->set_text(text);
  return true;
}

bool AutoplayCashOut::OnVerification(ZEMORA_VerificationCodeView& view) {
  std::string shown;
  if (auto* picture = Bound<engine::GameObject>(view, "Image_VerificationCode")) {
    for (auto* digit : picture->GetComponentsInChildren<engine::Text>(true)) shown += digit->text();
  }
  engine::InputField* field = view.input.Get();
  if (field && field->text() != shown) return TypeInto(field, shown, "the verification code field");
  return PressOn(Bound<engine::Button>(view, "Button_Confirm"), "Confirm");
}

bool AutoplayCashOut::OnConfirmation(ZEMORA_ConfirmAccountView& view) {
  return PressOn(Bound<engine::Button>(view, "Button_Submit"), "Submit on the confirmation");
}

bool AutoplayCashOut::OnAccountForm(ZEMORA_FillAccountView& view) {
  const std::string type = EnumName(account_.type);
  if (std::find(view.types.begin(), view.types.end(), account_.type) == view.types.end()) {
    engine::Log::Warning("autoplay: the payout form offers no " + type + "; no cash-out this run");
    gaveUp_ = true;
    return PressOn(Bound<engine::Button>(view, "Button_Later"), "Later");
  }
  if (view.selectedType != account_.type) {
    for (const auto& toggle : view.toggles) {
      if (toggle && toggle->type == account_.type) return PressOn(toggle.Get(), "the " + type + " toggle");
    }
  }
  if (auto* field = view.accountField.Get(); field && field->text() != account_.account) {
    return TypeInto(field, account_.account, "the account field");
  }
  if (auto* field = view.nameField.Get();
      account_.type == WithdrawAccountType::Pix && field && field->text() != kTestName) {
    return TypeInto(field, kTestName, "the name field");
  }
  return PressOn(Bound<engine::Button>(view, "Button_Submit"), "Submit on the account form");
}

bool AutoplayCashOut::OnWithdrawScreen(ZEMORA_WithdrawView& view) {
  for (const auto& card : view.cards()) {
    auto* machine = card ? card->machine() : nullptr;
    auto* condition = machine ? dynamic_cast<ZEMORA_ConditionState*>(machine->current()) : nullptr;
    if (!condition) continue;
    if (condition->pathInProgress) return true;  // its next view is on its way
    if (condition->ready && !gaveUp_) {
      return PressOn(condition, "the ready option " + std::to_string(machine->optionId));
    }
  }
  return PressOn(Bound<engine::Button>(view, "Button_Close"), "Close on the withdraw screen");
}

// Pressed only when no view of the reward layer lies over the game screen.
bool AutoplayCashOut::OnEntrance() {
  auto* rewards = QOR::ZEMORA_RewardUIRoot::Instance();
  if (gaveUp_ || (rewards && rewards->ChildrenCount() > 0)) return false;
  auto* entrance = engine::FindObjectOfType<ZEMORA_WithdrawEntrance>();
  if (!entrance) return false;
  auto manager = WithdrawManager::Instance();
  const WithdrawLevelConfig* option = manager->GetWithdrawOption(entrance->currentOptionId);
  if (!option || manager->GetWithdrawData(option->id).state != 0 || !ConditionsMet(*option)) return false;
  return PressOn(Bound<engine::Button>(*entrance, "Btn_WithdrawEntrance"), "the withdraw entrance");
}

}  // namespace zemora

/*
 * Puts the components of the cash-out screens into the engine's registry, one Add call per type,
 * each under the name its own class declares.
 */
#include "features/withdraw/WithdrawTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "features/withdraw/views/ZEMORA_AccountFill.h"
#include "features/withdraw/views/ZEMORA_CompeleteState.h"
#include "features/withdraw/views/ZEMORA_ConditionState.h"
#include "features/withdraw/views/ZEMORA_ConfirmAccountView.h"
#include "features/withdraw/views/ZEMORA_FillAccountView.h"
#include "features/withdraw/views/ZEMORA_VerificationCodeView.h"
#include "features/withdraw/views/ZEMORA_WithdrawEntrance.h"
#include "features/withdraw/views/ZEMORA_WithdrawItem.h"
#include "features/withdraw/views/ZEMORA_WithdrawItemCondition.h"
#include "features/withdraw/views/ZEMORA_WithdrawView.h"

namespace zemora {

// T must have a static kTypeName, so the name is written once, in the class, and not repeated
// here.
template <class T>
static void Add() {
  engine::ComponentRegistry::Register<T>(T::kTypeName);
}

void RegisterWithdrawTypes() {
  Add<ZEMORA_WithdrawView>();
  Add<ZEMORA_WithdrawItem>();
  Add<ZEMORA_WithdrawItemCondition>();
  Add<ZEMORA_ConditionState>();
  Add<ZEMORA_CompeleteState>();
  Add<ZEMORA_WithdrawEntrance>();
  Add<ZEMORA_FillAccountView>();
  // The toggle is a component of its own, which the account form looks up on each object it makes
  // from its toggle template.
  Add<ZEMORA_FillAccountViewTypeToggle>();
  Add<ZEMORA_AccountFill>();
  Add<ZEMORA_ConfirmAccountView>();
  Add<ZEMORA_VerificationCodeView>();
}

}  // namespace zemora

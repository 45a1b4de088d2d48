/*
 * Puts the feature components into the engine's registry, each under its own kTypeName, the name
 * by which templates refer to it.
 */
#include "features/FeatureTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "features/ZEMORA_H5Entrance.h"
#include "features/rewards/ZEMORA_CashTips.h"
#include "features/rewards/ZEMORA_CollectRewardView.h"
#include "features/rewards/ZEMORA_ComboShow.h"
#include "features/withdraw/WithdrawTypes.h"

namespace zemora {

void RegisterFeatureTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ZEMORA_CollectChestView>(ZEMORA_CollectChestView::kTypeName);
  ComponentRegistry::Register<ZEMORA_CollectComboView>(ZEMORA_CollectComboView::kTypeName);
  ComponentRegistry::Register<ZEMORA_CollectMaxBallView>(ZEMORA_CollectMaxBallView::kTypeName);
  ComponentRegistry::Register<ZEMORA_ComboShow>(ZEMORA_ComboShow::kTypeName);
  ComponentRegistry::Register<ZEMORA_CashTips>(ZEMORA_CashTips::kTypeName);
  ComponentRegistry::Register<ZEMORA_H5Entrance>(ZEMORA_H5Entrance::kTypeName);
  // The withdraw types keep a list of their own; a new one belongs in that function, not among the
  // lines above.
  RegisterWithdrawTypes();
}

}  // namespace zemora

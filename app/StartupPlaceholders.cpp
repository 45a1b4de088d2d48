/*
 * When the game view starts, initialises the currency toast if one is found among its children,
 * then creates the withdraw entrance with the view's own transform.
 */
#include "app/StartupPlaceholders.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "features/withdraw/ZEMORA_WithdrawEntrance.h"
#include "game/ZEMORA_CurrencyToast.h"

namespace zemora::placeholder {

void ZEMORA_GameView::Start() {
  if (auto* toast = gameObject()->GetComponentInChildren<ZEMORA_CurrencyToast>()) toast->Init();
  ZEMORA_WithdrawEntrance::Create(transform());
}

void RegisterPlaceholderTypes() { engine::ComponentRegistry::Register<ZEMORA_GameView>(ZEMORA_GameView::kTypeName); }

}  // namespace zemora::placeholder

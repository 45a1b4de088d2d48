/*
 * Holds one wheel slot: Init copies the slot and shows its value, and Settle later credits from
 * that copy, so the sum paid is the one shown.
 */
#include "features/wheel/ZEMORA_WheelItem.h"

#include <fmt/format.h>

#include "app/framework/EventCenter.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"

namespace zemora {

void ZEMORA_WheelItem::Init(const WheelSlot& s) {
  // Stored ahead of the binder check, so a slot that cannot show its value still has one to pay.
  slot = s;
  if (auto* binder = GetComponent<ZEMORA_PrefabBinder>()) {
    binder->Init();
    icon = binder->GetObj<engine::Image>("Image_Icon");
    valueText = binder->SetText("TMP_Value", std::to_string(slot.value));
  } else {
    engine::Log::Error("ZEMORA_WheelItem has no ZEMORA_PrefabBinder");
  }
}

// Each call credits the slot, so it belongs at the end of a spin, where the wheel's view calls it.
void ZEMORA_WheelItem::Settle() {
  // The coin flight's handlers take a double; an int would not match on the bus.
  const double amount = slot.value;
  engine::Log::Info(fmt::format("WheelItem: slot {} pays {}", slot.index, slot.value));
  CurrencyManager::AddCurrency(CurrencyManager::kCash, amount, [amount] {
    EventCenter::Send(GameEvent::RewardCoinFlight, FlyLevel::Level1, engine::Vector3::zero(), amount);
  });
}

}  // namespace zemora

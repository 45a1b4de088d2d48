#pragma once
#include "app/EventCenter.h"
#include "app/GameEvents.h"
#include "engine/core/Math.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/CurrencyManager.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Stand-ins for what the game view holds that is not built yet: the cash
// counter's fly-in toast and the withdraw entrance. The class that replaces
// one removes it from here and from its callers.
namespace zemora::gameview_placeholder {

// ZEMORA_CurrencyToast: keeps "TMP_CurrencyAmount" on the balance. Without
// its coin flights and roll, it raises the currency change as each reward
// arrives (5000, 5001), where the toast would at the end of the roll.
class ZEMORA_CurrencyToast : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_CurrencyToast";

  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  void OnDestroy() override;

  void Init();
  void Refresh();

  engine::Text* amountText = nullptr;

 private:
  CurrencyManager::Handler refresh_;
  CallBack<FlyLevel, engine::Vector3, double> onCoinFlight_;
  CallBack<engine::Vector3, double> onTip_;
};

// ZEMORA_WithdrawEntrance.Init.
void InitWithdrawEntrance(engine::GameObject* entrance);

}  // namespace zemora::gameview_placeholder

#include "game/GameViewPlaceholders.h"

#include "app/ZEMORA_PrefabBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace zemora::gameview_placeholder {
namespace {

void Told(const char* what) { engine::Log::Info(std::string("[placeholder] ") + what + " (not built yet)"); }

}  // namespace

void ZEMORA_CurrencyToast::Init() {
  Told("ZEMORA_CurrencyToast: the balance is written without coin flights");
  if (auto* binder = GetComponent<ZEMORA_PrefabBinder>()) {
    binder->Init();
    amountText = binder->GetObj<engine::Text>("TMP_CurrencyAmount");
  }
  Refresh();
  if (refresh_) return;
  refresh_ = CurrencyManager::Handler::Bind(this, &ZEMORA_CurrencyToast::Refresh);
  onCoinFlight_ = CallBack<FlyLevel, engine::Vector3, double>::From(
      this, [](FlyLevel, engine::Vector3, double) { CurrencyManager::RaiseCurrencyChanged(); });
  onTip_ = CallBack<engine::Vector3, double>::From(
      this, [](engine::Vector3, double) { CurrencyManager::RaiseCurrencyChanged(); });
  CurrencyManager::SubscribeCurrencyChanged(refresh_);
  EventCenter::AddListener(GameEvent::RewardCoinFlight, onCoinFlight_);
  EventCenter::AddListener(GameEvent::MergeRewardTip, onTip_);
}

void ZEMORA_CurrencyToast::OnDestroy() {
  if (!refresh_) return;
  CurrencyManager::UnsubscribeCurrencyChanged(refresh_);
  EventCenter::RemoveListener(GameEvent::RewardCoinFlight, onCoinFlight_);
  EventCenter::RemoveListener(GameEvent::MergeRewardTip, onTip_);
}

void ZEMORA_CurrencyToast::Refresh() {
  if (amountText) amountText->set_text(CurrencyManager::GetBalanceText(CurrencyManager::kCash));
}

void InitWithdrawEntrance(engine::GameObject* /*entrance*/) { Told("ZEMORA_WithdrawEntrance.Init"); }

}  // namespace zemora::gameview_placeholder

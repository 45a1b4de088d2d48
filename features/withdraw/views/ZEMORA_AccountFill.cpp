/*
 * Keeps no copy of the account: Refresh reads the selected method and its account from
 * WithdrawManager, once at start and again on PayoutAccountSaved. The form opened by the button
 * sends that event after saving, which is how a new account reaches this summary.
 */
#include "features/withdraw/views/ZEMORA_AccountFill.h"

#include "app/startup/ZEMORA_UIRoots.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Image.h"
#include "features/withdraw/WithdrawManager.h"
#include "features/withdraw/WithdrawTexts.h"
#include "features/withdraw/views/ZEMORA_FillAccountView.h"
#include "game/economy/GameEvents.h"
#include "sdk/QORSDK.h"

namespace zemora {

void ZEMORA_AccountFill::Start() {
  binder_ = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder_) {
    engine::Log::Error("ZEMORA_AccountFill has no ZEMORA_PrefabBinder");
    return;
  }
  binder_->Init();
  binder_->SetButton("Button_Enter", [this] { OnEnter(); });
  // Drawn once by hand, since the listener below only hears later saves.
  Refresh();
  refresh_ = CallBack<>::Bind(this, &ZEMORA_AccountFill::Refresh);
  // Bound only after the binder is known to exist, because Refresh uses it without a check.
  EventCenter::AddListener(PayoutAccountSaved, refresh_);
}

void ZEMORA_AccountFill::OnDestroy() { EventCenter::RemoveListener(PayoutAccountSaved, refresh_); }

void ZEMORA_AccountFill::Refresh() {
  auto manager = WithdrawManager::Instance();
  const WithdrawAccountType type = manager->GetSelectedAccountType();
  auto* icon = binder_->GetObj<engine::Image>("Image_TypeIcon");
  if (type == WithdrawAccountType::None) {
    if (icon) icon->gameObject()->SetActive(false);
    return;
  }
  if (icon) {
    auto sprite = WithdrawManager::GetAccountTypeIcon(type);
    icon->set_sprite(sprite);
    // A method without an icon hides the image.
    icon->gameObject()->SetActive(sprite != nullptr);
  }
  // With no saved account for this method the text stays as it was.
  if (auto info = manager->GetAccountInfo(type)) binder_->SetText("TMP_Account", info->account);
}

void ZEMORA_AccountFill::OnEnter() {
  QOR::QORSDK::Instance().Track("redeem_user_click");
  engine::AudioManager::PlaySound(withdraw_sound::kClick);
  if (auto* root = QOR::ZEMORA_RewardUIRoot::Instance()) root->AddView<ZEMORA_FillAccountView>();
}

}  // namespace zemora

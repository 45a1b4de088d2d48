/*
 * Asks the user to confirm the account that WithdrawManager currently has selected. Start fills
 * the view once and sizes it for the method; the two buttons only report a result through callback
 * and close. Payment itself is left to whoever opened the view.
 */
#include "features/withdraw/views/ZEMORA_ConfirmAccountView.h"

#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "features/withdraw/WithdrawManager.h"
#include "features/withdraw/WithdrawTexts.h"

namespace zemora {

void ZEMORA_ConfirmAccountView::Start() {
  engine::AudioManager::PlaySound(withdraw_sound::kPopup);
  binder_ = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder_) {
    engine::Log::Error("ZEMORA_ConfirmAccountView has no ZEMORA_PrefabBinder");
    return;
  }
  binder_->Init();
  binder_->SetButton("Button_Cancel", [this] { OnCancel(); });
  binder_->SetButton("Button_Submit", [this] { OnSubmit(); });
  auto manager = WithdrawManager::Instance();
  const WithdrawAccountType type = manager->GetSelectedAccountType();
  // Pix is the one method that shows a name, so it gets the name row and the taller background,
  // 770 against 650.
  const bool pix = type == WithdrawAccountType::Pix;
  if (auto* icon = binder_->GetObj<engine::Image>("Image_Type"))
    icon->set_sprite(WithdrawManager::GetAccountTypeIcon(type));
  if (auto* bg = binder_->GetObj<engine::RectTransform>("RecTrans_Image_Bg")) {
    bg->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, pix ? kPixHeight : kOtherHeight);
  }
  if (auto* name = binder_->GetObj<engine::GameObject>("GameObj_Name")) name->SetActive(pix);
  const auto info = manager->GetAccountInfo(type);
  // A missing account writes empty texts, so whatever the template held is not shown as an
  // account.
  binder_->SetText("Text_Name", info ? info->name : std::string());
  binder_->SetText("Text_Account", info ? info->account : std::string());
}

void ZEMORA_ConfirmAccountView::OnCancel() {
  engine::AudioManager::PlaySound(withdraw_sound::kClickClose);
  QOR::InvokeViewCallback(callback, QOR::ViewResult::BusinessFailed);
  Close();
}

void ZEMORA_ConfirmAccountView::OnSubmit() {
  engine::AudioManager::PlaySound(withdraw_sound::kClick);
  // Reported before closing: ZEMORA_ConditionState pays inside this call and has moved its path on
  // by the time the view closes.
  QOR::InvokeViewCallback(callback, QOR::ViewResult::BusinessCompleted);
  Close();
}

}  // namespace zemora

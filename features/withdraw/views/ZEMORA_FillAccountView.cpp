/*
 * Lets the user pick a payout method and enter the account for it. Start takes the country's
 * methods from WithdrawManager and BuildToggles makes one toggle for each; a toggle switched on
 * calls ChangeWithdrawType, which sets selectedType and fits the form to it. OnSubmit checks the
 * input against that type, saves it through the manager and announces it with PayoutAccountSaved.
 * Leaving by the other button saves nothing.
 */
#include "features/withdraw/views/ZEMORA_FillAccountView.h"

#include <cmath>

#include "app/framework/EventCenter.h"
#include "app/storage/LocalData.h"
#include "app/storage/LocalizedTerms.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "app/views/ZEMORA_ToastView.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Template.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "features/withdraw/AccountFormCheck.h"
#include "features/withdraw/WithdrawManager.h"
#include "features/withdraw/WithdrawTexts.h"
#include "game/economy/GameEvents.h"
#include "sdk/QORSDK.h"
#include "sdk/util/LogMask.h"

namespace zemora {

void ZEMORA_FillAccountViewTypeToggle::Init(WithdrawAccountType accountType, engine::ToggleGroup* group,
                                            ZEMORA_FillAccountView* form) {
  type = accountType;
  view = form;
  auto* toggle = GetComponent<engine::Toggle>();
  if (toggle) {
    toggle->set_group(group);
    engine::Handle<engine::Object> alive = form;
    toggle->onValueChanged.Add([this, alive](bool on) {
      // Switching methods turns one toggle off and another on; only the one going on counts. The
      // handle covers a change that arrives after the form is gone.
      if (on && alive) view->ChangeWithdrawType(type);
    });
  }
  if (auto* image = GetComponent<engine::Image>()) image->set_sprite(WithdrawManager::GetAccountTypeIcon(type));
}

void ZEMORA_FillAccountViewTypeToggle::Select() {
  if (auto* toggle = GetComponent<engine::Toggle>()) toggle->set_isOn(true);
}

void ZEMORA_FillAccountView::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  GGViewBase::Deserialize(fields, context);
  // The current value is passed as the fallback for a template that does not set the field.
  toggleTemplate = engine::FieldValue(fields, "toggleTemplate", toggleTemplate);
}

void ZEMORA_FillAccountView::Start() {
  engine::AudioManager::PlaySound(withdraw_sound::kPopup);
  binder_ = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder_) {
    engine::Log::Error("ZEMORA_FillAccountView has no ZEMORA_PrefabBinder");
    return;
  }
  binder_->Init();
  accountField = binder_->GetObj<engine::InputField>("InputField_AccountFill");
  nameField = binder_->GetObj<engine::InputField>("InputField_NameFill");
  if (auto* field = accountField.Get()) {
    field->onEndEdit.Add([](const std::string& typed) { QOR::LogMask::KnowAccount(typed); });
  }
  binder_->SetButton("Button_Submit", [this] { OnSubmit(); });
  binder_->SetButton("Button_Later", [this] { OnLater(); });
  // Cleared as soon as the form is shown, even if the user then submits nothing.
  LocalData::SetGuideFillAccount(false);
  // Must be set before BuildToggles, which loops over the list and also sizes the background from
  // its length.
  types = WithdrawManager::Instance()->GetAccountTypesForCountry();
  BuildToggles();
  QOR::QORSDK::Instance().Track("redeem_user_show");
}

void ZEMORA_FillAccountView::BuildToggles() {
  // The toggle already placed in the form is hidden; the ones shown are made from the template
  // below.
  if (auto* shown = binder_->GetObj<engine::GameObject>("FillAccountViewTypeToggle_Toogle_Type"))
    shown->SetActive(false);
  auto* container = binder_->GetObj<engine::RectTransform>("RecTrans_WithdrawTypes");
  auto* group = container ? container->gameObject()->GetComponent<engine::ToggleGroup>() : nullptr;
  engine::AssetPackage* package = engine::AssetSystem::TryGetDefaultPackage();
  // With no methods to show nothing is loaded, and the error below is not logged either.
  auto handle = package && !types.empty() ? package->LoadAssetSync(toggleTemplate) : nullptr;
  auto asset = handle && handle->status() == engine::AsyncOperation::Status::Succeeded
                   ? handle->GetAssetObject<engine::Template>()
                   : nullptr;
  if (!types.empty() && (!asset || !container)) engine::Log::Error("ZEMORA_FillAccountView: no toggle template");
  for (auto type : types) {
    if (!asset || !container) break;
    engine::GameObject* made = engine::Instantiate(*asset, container->transform());
    auto* toggle = made ? made->GetComponent<ZEMORA_FillAccountViewTypeToggle>() : nullptr;
    if (!toggle) continue;
    toggle->Init(type, group, this);
    if (auto* rect = made->GetComponent<engine::RectTransform>()) {
      // The position comes from the toggles made so far, two to a row, so one that failed leaves
      // no gap. Index 3 gives column 1 and row 1, and its centre lies 1.5 toggle widths right and
      // 1.5 row heights down.
      const auto at = static_cast<float>(toggles.size());
      const float column = static_cast<float>(toggles.size() % 2), row = std::floor(at / 2);
      rect->set_anchoredPosition({kToggleWidth * (column + 0.5f), -kRowHeight * (row + 0.5f)});
    }
    toggles.push_back(toggle);
  }
  if (types.empty()) return;
  if (!toggles.empty()) toggles.front()->Select();
  // Called directly as well, so the first type is selected even when no toggle could be made.
  ChangeWithdrawType(types.front());
}

float ZEMORA_FillAccountView::BackgroundHeight(std::size_t typeCount, WithdrawAccountType selected) {
  // Integer division rounds an odd count up: 5 types give 6 / 2 = 3 rows, and 4 types give 5 / 2 =
  // 2.
  const float rows = static_cast<float>((typeCount + 1) / 2);
  return rows * kRowHeight + (selected == WithdrawAccountType::Pix ? kPixBase : kOtherBase);
}

// Reached from the toggles and from BuildToggles. The name field is shown for Pix only, and the
// background height follows the same choice.
void ZEMORA_FillAccountView::ChangeWithdrawType(WithdrawAccountType type) {
  selectedType = type;
  if (auto* name = nameField.Get()) name->gameObject()->SetActive(type == WithdrawAccountType::Pix);
  if (auto* bg = binder_ ? binder_->GetObj<engine::RectTransform>("RecTrans_Image_Bg") : nullptr) {
    bg->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, BackgroundHeight(types.size(), type));
  }
}

void ZEMORA_FillAccountView::OnSubmit() {
  engine::AudioManager::PlaySound(withdraw_sound::kClick);
  const std::string account = accountField ? accountField->text() : std::string();
  const std::string name = nameField ? nameField->text() : std::string();
  // Passed on before the check, so a rejected account is made known to LogMask too.
  QOR::LogMask::KnowAccount(account);
  if (!IsAccountAccepted(selectedType, account, name)) {
    QOR::ZEMORA_ToastView::Show(LocalizedTerms::Toast::IncorrectAccountFormat(), 1);
    // The form stays open with its text, so the user can correct it.
    return;
  }
  auto manager = WithdrawManager::Instance();
  manager->SetSelectedAccountType(selectedType);
  // The account is stored without blanks, while the name is kept as typed.
  manager->SaveAccountInfo(selectedType, {selectedType, WithoutBlanks(account), name});
  // Sent only after both manager calls, because ZEMORA_AccountFill reads the selected type and its
  // account back while handling it.
  EventCenter::Send(PayoutAccountSaved);
  QOR::QORSDK::Instance().Track("redeem_user_submit", {"reason", account, "type", EnumName(selectedType)});
  // Closing comes last: ZEMORA_ConditionState looks for the saved account when this view is
  // destroyed and continues the withdrawal if it finds one.
  Close();
}

void ZEMORA_FillAccountView::OnLater() {
  engine::AudioManager::PlaySound(withdraw_sound::kClickClose);
  QOR::QORSDK::Instance().Track("redeem_user_close");
  Close();
}

}  // namespace zemora

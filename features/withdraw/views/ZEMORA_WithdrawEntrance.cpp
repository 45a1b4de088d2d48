/*
 * Shows the next open cash-out option on the game screen and opens the withdraw screen on a click.
 * Create loads the template and calls Init, which binds the button and subscribes to currency,
 * option and configuration changes. RefreshOption picks currentOptionId and then calls
 * RefreshProgress, which reads it; a currency change alone needs just the second. While the first
 * guide is still due, currency changes also run CheckGuideWithdraw. OnDestroy takes the
 * subscriptions back.
 */
#include "features/withdraw/views/ZEMORA_WithdrawEntrance.h"

#include "app/guides/GuideTipsBuilder.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalData.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/image/Sprite.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/withdraw/WithdrawManager.h"
#include "features/withdraw/WithdrawTexts.h"
#include "features/withdraw/views/ZEMORA_WithdrawView.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"
#include "sdk/QORSDK.h"

namespace zemora {

ZEMORA_WithdrawEntrance* ZEMORA_WithdrawEntrance::Create(engine::Transform* parent) {
  engine::AssetPackage* package = engine::AssetSystem::TryGetDefaultPackage();
  auto handle = package ? package->LoadAssetSync(kTemplate) : nullptr;
  // A missing package, a failed load and a template without this component all end as a null
  // entrance, so one check below covers them.
  auto asset = handle && handle->status() == engine::AsyncOperation::Status::Succeeded
                   ? handle->GetAssetObject<engine::Template>()
                   : nullptr;
  engine::GameObject* made = asset ? engine::Instantiate(*asset, parent) : nullptr;
  auto* entrance = made ? made->GetComponent<ZEMORA_WithdrawEntrance>() : nullptr;
  if (!entrance) {
    engine::Log::Error(std::string("ZEMORA_WithdrawEntrance: no template \"") + kTemplate + "\"");
    return nullptr;
  }
  entrance->Init();
  return entrance;
}

void ZEMORA_WithdrawEntrance::Init() {
  // Without a binder Init stops before subscribing to anything, so no callback can reach an
  // entrance that was not set up.
  binder_ = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder_) {
    engine::Log::Error("ZEMORA_WithdrawEntrance has no ZEMORA_PrefabBinder");
    return;
  }
  binder_->Init();
  binder_->SetButton("Btn_WithdrawEntrance", [this] { OnButton(); });
  RefreshOption();
  progressRefresh_ = CallBack<>::Bind(this, &ZEMORA_WithdrawEntrance::RefreshProgress);
  CurrencyManager::SubscribeCurrencyChanged(progressRefresh_);
  optionRefresh_ = CallBack<>::Bind(this, &ZEMORA_WithdrawEntrance::RefreshOption);
  EventCenter::AddListener(WithdrawOptionCompleted, optionRefresh_);
  // The listeners capture this, so their ids are kept for OnDestroy to remove them by.
  reopened_ = WithdrawManager::Instance()->OptionReopened.Add([this](int) { RefreshOption(); });
  configChanged_ = WithdrawManager::Instance()->ConfigChanged.Add([this] {
    RefreshOption();
    ShowAccountTypes();
  });
  // The flag is true while the guide is still to be shown. The check runs on the next currency
  // change, not during Init.
  if (LocalData::GetGuideWithdraw()) {
    guideCheck_ = CallBack<>::Bind(this, &ZEMORA_WithdrawEntrance::CheckGuideWithdraw);
    CurrencyManager::SubscribeCurrencyChanged(guideCheck_);
  }
  ShowAccountTypes();
}

// The manager and the event lists are shared, so callbacks bound to this object have to be removed
// before it goes; otherwise a later event would call into a destroyed entrance.
void ZEMORA_WithdrawEntrance::OnDestroy() {
  CurrencyManager::UnsubscribeCurrencyChanged(progressRefresh_);
  CurrencyManager::UnsubscribeCurrencyChanged(guideCheck_);
  EventCenter::RemoveListener(WithdrawOptionCompleted, optionRefresh_);
  WithdrawManager::Instance()->OptionReopened.Remove(reopened_);
  WithdrawManager::Instance()->ConfigChanged.Remove(configChanged_);
}

void ZEMORA_WithdrawEntrance::ShowAccountTypes() {
  const auto types = WithdrawManager::Instance()->GetAccountTypesForCountry();
  const char* icons[] = {"Image_Type_1", "Image_Type_2"};
  for (std::size_t i = 0; i < 2; ++i) {
    auto* image = binder_->GetObj<engine::Image>(icons[i]);
    if (!image) continue;
    // Fills the icons from the front of the list and hides the rest: with one type the second icon
    // is hidden, and with three the third is not shown.
    image->gameObject()->SetActive(i < types.size());
    if (i < types.size()) image->set_sprite(WithdrawManager::GetSmallAccountTypeIcon(types[i]));
  }
}

void ZEMORA_WithdrawEntrance::RefreshOption() {
  if (!binder_) return;
  auto manager = WithdrawManager::Instance();
  for (const auto& level : manager->config().levels) {
    // State 0 marks the option to show, and the first such level in configuration order wins. When
    // there is none, currentOptionId keeps its former value, which is -1 at the start.
    if (manager->GetWithdrawData(level.id).state != 0) continue;
    currentOptionId = level.id;
    auto* gear = binder_->GetObj<engine::Text>("TMP_GearAmount");
    auto* max = binder_->GetObj<engine::GameObject>("GameObj_Icon_Max");
    // The amount is hidden first and shown again just for ids below 2; the higher ids show the max
    // icon instead.
    if (gear) gear->gameObject()->SetActive(false);
    if (level.id < 2) {
      if (max) max->SetActive(false);
      if (gear) {
        gear->set_text(FormatCashWithSymbol(manager->GetWithdrawData(level.id).amount));
        gear->gameObject()->SetActive(true);
      }
    } else if (max) {
      max->SetActive(true);
    }
    break;
  }
  RefreshProgress();
}

void ZEMORA_WithdrawEntrance::RefreshProgress() {
  if (!binder_) return;
  const WithdrawLevelConfig* level = WithdrawManager::Instance()->GetWithdrawOption(currentOptionId);
  // The target comes from the option's first condition. An unknown option or one without
  // conditions gives 0, which the fill below treats as empty.
  const int target = level && !level->conditions.empty() ? level->conditions.front().target : 0;
  double progress = 0;
  // Splits the ids as RefreshOption does: from 2 up the progress is the watermelon count, below
  // that, -1 included, the cash balance.
  if (currentOptionId > 1) {
    const int count = LocalData::GetWatermelonNumber();
    progress = count;
    binder_->SetText("TMP_Progress", engine::Format("{0}/{1}", count, target));
  } else {
    progress = GetCashBalance();
    binder_->SetText("TMP_Progress", engine::Format("{0} / {1}", GetCashBalanceText(), target));
  }
  if (auto* fill = binder_->GetObj<engine::Image>("Image_Progress")) {
    // The zero check avoids a division by zero. As progress is a double, the quotient keeps its
    // fraction: 30 of 120 fills 0.25.
    fill->set_fillAmount(target > 0 ? static_cast<float>(progress / target) : 0);
  }
}

void ZEMORA_WithdrawEntrance::OnButton() {
  QOR::QORSDK::Instance().Track("redeem_icon_click");
  if (auto* root = QOR::ZEMORA_RewardUIRoot::Instance()) root->AddView<ZEMORA_WithdrawView>();
}

// Over the object that holds the entrance's button: a click there ends the tip.
void ZEMORA_WithdrawEntrance::ShowGuide() {
  auto* root = QOR::ZEMORA_GameUIRoot::Instance();
  auto* button = binder_ ? binder_->GetObj<engine::Button>("Btn_WithdrawEntrance") : nullptr;
  auto* target = button ? button->gameObject()->transformAs<engine::RectTransform>() : nullptr;
  if (!root || !target) return;
  QOR::GuideTipData data;
  data.canvas = root->GetComponent<engine::Canvas>();
  data.showMask = true;
  data.maskShape = QOR::GuideMaskShape::Rect;
  data.showFinger = true;
  data.fingerOffset = {0, -50, 0};
  data.completion = QOR::GuideCompletion::ButtonClick;
  // Counted from the root's own sorting order, so the tip keeps its distance above that root if
  // the base changes.
  data.sortingOrder = root->BaseSortOrder() + kGuideOverLayer;
  QOR::GuideTipsBuilder::Show(root->gameObject()->transformAs<engine::RectTransform>(), target, std::move(data));
}

void ZEMORA_WithdrawEntrance::CheckGuideWithdraw() {
  // A balance equal to the threshold is enough: with a threshold of 50, 49.9 returns here and 50
  // goes on.
  if (GetCashBalance() < WithdrawManager::Instance()->config().guideCashThreshold || !LocalData::GetGuideWithdraw()) {
    return;
  }
  // The flag and the subscription are cleared before the tip is shown, so further currency changes
  // do not show it again.
  LocalData::SetGuideWithdraw(false);
  CurrencyManager::UnsubscribeCurrencyChanged(guideCheck_);
  ShowGuide();
  QOR::QORSDK::Instance().Track("guide_redeem_click");
}

}  // namespace zemora

/*
 * Fills the withdraw screen with option cards and keeps it current while it is open. Start binds
 * the widgets, subscribes to currency changes, builds the cards and then listens for a new
 * configuration, which rebuilds them. BuildCards orders headers and cards as siblings, and
 * StackContainer turns that order into positions. SecondGuide may point at the first cash card,
 * and Close can lead on to the wheel. OnDestroy drops the subscriptions.
 */
#include "features/withdraw/views/ZEMORA_WithdrawView.h"

#include "app/guides/GuideTipsBuilder.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalData.h"
#include "app/storage/LocalizedTerms.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/wheel/ZEMORA_WheelView.h"
#include "features/withdraw/WithdrawManager.h"
#include "features/withdraw/WithdrawTexts.h"
#include "features/withdraw/views/ZEMORA_ConditionState.h"
#include "features/withdraw/views/ZEMORA_WithdrawItem.h"
#include "game/economy/CurrencyManager.h"
#include "sdk/QORSDK.h"

namespace zemora {

void ZEMORA_WithdrawView::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  GGViewBase::Deserialize(fields, context);
  // The current address is passed as the fallback, so the defaults from the header hold when the
  // template does not name one.
  itemTemplate = engine::FieldValue(fields, "itemTemplate", itemTemplate);
  itemTemplate1 = engine::FieldValue(fields, "itemTemplate1", itemTemplate1);
}

void ZEMORA_WithdrawView::Start() {
  engine::AudioManager::PlaySound(withdraw_sound::kPopup);
  // The flag is static and outlives a view, so it is cleared here; a request left from an earlier
  // screen would otherwise open the wheel on Close.
  ShowWheelView = false;
  binder_ = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder_) {
    engine::Log::Error("ZEMORA_WithdrawView has no ZEMORA_PrefabBinder");
    return;
  }
  binder_->Init();
  binder_->SetButton("Button_Close", [this] {
    engine::AudioManager::PlaySound(withdraw_sound::kClickClose);
    Close();
  });
  container_ = binder_->GetObj<engine::RectTransform>("RecTrans_WithdrawItemContainer");
  cashRefresh_ = CallBack<>::Bind(this, &ZEMORA_WithdrawView::RefreshCash);
  CurrencyManager::SubscribeCurrencyChanged(cashRefresh_);
  WithdrawManager::Instance()->ResendPending();
  RefreshCash();
  BuildCards();
  // Added after the first build, when binder_ and container_ are set, since RebuildCards uses
  // both.
  configChanged_ = WithdrawManager::Instance()->ConfigChanged.Add([this] { RebuildCards(); });
  // Has to follow BuildCards: the guide ends at once while firstCard is empty.
  StartCoroutine(SecondGuide());
  QOR::QORSDK::Instance().Track("redeem_ui_show");
}

void ZEMORA_WithdrawView::RefreshCash() {
  if (!binder_) return;
  binder_->SetText("TMP_Cash", GetCashBalanceText());
  binder_->SetText("TMP_Cash2", engine::Format("{0}", LocalData::GetWatermelonNumber()));
}

void ZEMORA_WithdrawView::BuildCards() {
  // A copy, so both passes below go through the same levels.
  const auto levels = WithdrawManager::Instance()->config().levels;
  auto toEnd = [this](const char* header) {
    if (auto* h = binder_->GetObj<engine::RectTransform>(header)) h->SetAsLastSibling();
  };
  // Moving a header to the end before adding its cards puts it right above them. A rebuild depends
  // on this too, because the headers are already in the container.
  toEnd("RecTrans_Image_Cash1");
  for (const auto& level : levels) {
    // The first condition alone sorts an option: types up to 3 go under the first header and type
    // 4 under the second. An option with no conditions or with a higher type gets no card.
    if (!level.conditions.empty() && level.conditions.front().type <= 3) AddCard(itemTemplate, level.id);
  }
  toEnd("RecTrans_Image_Cash2");
  for (const auto& level : levels) {
    if (!level.conditions.empty() && level.conditions.front().type == 4) AddCard(itemTemplate1, level.id);
  }
  StackContainer();
}

// The cards of a configuration that came while the screen was open; the old
// ones are hidden at once, as they go only at the end of the frame.
void ZEMORA_WithdrawView::RebuildCards() {
  for (const auto& card : cards_) {
    if (!card) continue;
    card->gameObject()->SetActive(false);
    engine::Destroy(card->gameObject());
  }
  cards_.clear();
  // AddCard sets firstCard just while it is empty, so it must be cleared for the guide to follow
  // the new cards.
  firstCard = nullptr;
  BuildCards();
}

// Headers and cards one under the other, in sibling order.
void ZEMORA_WithdrawView::StackContainer() {
  if (!container_) return;
  engine::Transform* parent = container_->transform();
  float top = 0;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* child = parent->GetChild(i);
    auto* rect = child->gameObject()->GetComponent<engine::RectTransform>();
    // Hidden children take no space, which lets a rebuild stack the new cards while the old ones
    // are still in the container.
    if (!rect || !child->gameObject()->activeSelf()) continue;
    // Goes downwards from 0 and leaves x alone: heights of 100 and 200 with a spacing of 16 put
    // the first three children at 0, -116 and -332.
    rect->set_anchoredPosition({rect->anchoredPosition().x, -top});
    top += rect->rect().height + kCardSpacing;
  }
}

void ZEMORA_WithdrawView::AddCard(const std::string& address, int optionId) {
  engine::AssetPackage* package = engine::AssetSystem::TryGetDefaultPackage();
  auto handle = package ? package->LoadAssetSync(address) : nullptr;
  auto asset = handle && handle->status() == engine::AsyncOperation::Status::Succeeded
                   ? handle->GetAssetObject<engine::Template>()
                   : nullptr;
  // A missing container is caught here as well and logged with the same message.
  if (!asset || !container_) {
    engine::Log::Error("ZEMORA_WithdrawView: no card template \"" + address + "\"");
    return;
  }
  engine::GameObject* made = engine::Instantiate(*asset, container_->transform());
  auto* card = made ? made->GetComponent<ZEMORA_WithdrawItem>() : nullptr;
  if (!card) {
    engine::Log::Error("ZEMORA_WithdrawView: \"" + address + "\" is no ZEMORA_WithdrawItem");
    return;
  }
  card->Init(this, optionId);
  cards_.push_back(card);
  // Cards made from itemTemplate1 are passed over, so the guide points at an option under the
  // first header.
  if (!firstCard && address == itemTemplate) firstCard = card;
}

engine::Routine ZEMORA_WithdrawView::SecondGuide() {
  // Runs when the first guide is over, this one is still due, the verification code is not done
  // and there is a card to point at.
  if (LocalData::GetGuideWithdraw() || !LocalData::GetGuideWithdraw1() ||
      WithdrawManager::Instance()->GetVerificationCodeDone() || !firstCard) {
    co_return;
  }
  co_await engine::NextFrame{};
  LocalData::SetGuideWithdraw1(false);
  QOR::QORSDK::Instance().Track("guide_redeem1_click");
  auto* root = QOR::ZEMORA_RewardUIRoot::Instance();
  // Read again after the wait, because a frame has passed and the card may have gone or been
  // replaced in it.
  auto* card = firstCard.Get();
  if (!root || !card) co_return;
  // The condition state holds the card's button: a click there ends the tip.
  auto* condition = card->gameObject()->GetComponentInChildren<ZEMORA_ConditionState>(true);
  // Falls back to the whole card when it holds no condition state.
  auto* target = (condition ? condition->gameObject() : card->gameObject())->transformAs<engine::RectTransform>();
  QOR::GuideTipData data;
  data.canvas = root->GetComponent<engine::Canvas>();
  data.showMask = true;
  data.maskShape = QOR::GuideMaskShape::Rect;
  data.showFinger = false;
  data.fingerOffset = {125, -125, 0};
  data.dialogWithBox = true;
  data.dialogBoxOffset = {0, -300, 0};
  data.dialogText = LocalizedTerms::Script::WithdrawGuideTips();
  data.completion = QOR::GuideCompletion::ButtonClick;
  data.sortingOrder = root->BaseSortOrder() + kGuideOverLayer;
  QOR::GuideTipsBuilder::Show(root->gameObject()->transformAs<engine::RectTransform>(), target, std::move(data));
}

void ZEMORA_WithdrawView::Close() {
  // A second call stops here, so the view closes once and the wheel opens at most once.
  if (IsClosed()) return;
  GGViewBase::Close();
  if (!ShowWheelView) return;
  // Cleared before the wheel is added, so the request is used up.
  ShowWheelView = false;
  if (auto* root = QOR::ZEMORA_RewardUIRoot::Instance()) root->AddView<ZEMORA_WheelView>();
}

void ZEMORA_WithdrawView::OnDestroy() {
  CurrencyManager::UnsubscribeCurrencyChanged(cashRefresh_);
  // 0 means that Start returned before adding the listener, so there is nothing to remove.
  if (configChanged_) WithdrawManager::Instance()->ConfigChanged.Remove(configChanged_);
}

}  // namespace zemora

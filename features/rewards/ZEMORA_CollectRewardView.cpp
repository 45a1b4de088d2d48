/*
 * Runs the reward popups from opening to payment. A static Show queues a popup on the reward root;
 * Start asks the subclass's Kind for amounts, placements and the free-claim counter, fills the
 * texts and decides whether the claim needs a video. Claim leads to the multiplied amount and
 * CloseWithoutClaim to the plain one, either at once or from an ad callback. Both pay through
 * SettleOnce, whose shared Settlement lives on in the callbacks when the view is gone.
 */
#include "features/rewards/ZEMORA_CollectRewardView.h"

#include <fmt/format.h>

#include "app/framework/EventCenter.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalData.h"
#include "app/storage/LocalizedTerms.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "app/views/ZEMORA_ToastView.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigs.h"
#include "game/economy/AdHelper.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"
#include "game/economy/RewardRules.h"

namespace zemora {
namespace {

constexpr float kToastSeconds = 1;

// Pays once: whichever of a network's outcomes comes first settles it.
void SettleOnce(const std::shared_ptr<CollectRewardView::Settlement>& settlement, double amount, const char* how) {
  if (settlement->settled) {
    engine::Log::Warning(settlement->address + ": a second settlement of the same popup is ignored");
    return;
  }
  // Set before paying, so that a call arriving from within Pay already finds the popup settled.
  settlement->settled = true;
  CollectRewardView::Pay(settlement->address, amount, how);
}

// Without a reward root nothing is queued and the callback is dropped uncalled.
template <class TView>
void QueueOnRewardRoot(QOR::ViewResultCallback callback) {
  if (auto* root = QOR::ZEMORA_RewardUIRoot::Instance()) root->AddQueueView<TView>({}, std::move(callback));
}

}  // namespace

// The log and the counter's roll say what the balance gained, not the
// unrounded product (13.125 books 13.12).
void CollectRewardView::Pay(const std::string& address, double product, const char* how) {
  const double amount = CurrencyManager::BookedAmount(CurrencyManager::kCash, product);
  CurrencyManager::AddCurrency(CurrencyManager::kCash, amount, [amount] {
    EventCenter::Send(RewardCoinFlight, FlyLevel::Level3, engine::Vector3{0, 0, 0}, amount);
  });
  engine::Log::Info(fmt::format("{} pays {} ({}); cash balance {}, lifetime total {}", address,
                                engine::FormatDouble(amount), how,
                                engine::FormatDouble(CurrencyManager::GetBalance(CurrencyManager::kCash)),
                                engine::FormatDouble(CurrencyManager::GetTotal(CurrencyManager::kCash))));
}

void CollectRewardView::Start() {
  engine::AudioManager::PlaySound("bonusShow");
  engine::Haptics::Haptic(engine::HapticTypes::MediumImpact);
  auto* binder = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder) {
    engine::Log::Error(std::string(TypeName()) + " has no ZEMORA_PrefabBinder");
    return;
  }
  binder->Init();
  claimButton_ = binder->SetButton("Button_Claim", [this] { Claim(); });
  closeButton_ = binder->SetButton("Button_Close", [this] { CloseWithoutClaim(); });
  adIcon_ = binder->GetObj<engine::GameObject>("GameObj_Image_AdIcon");
  animator_ = binder->GetObj<engine::Animator>("Animator_CollectCoinView");

  settlement_->address = addressName.empty() ? TypeName() : addressName;
  // Kind is asked once and its answer kept: the amounts shown here are those paid later, even if
  // GetReward would answer differently by then.
  kind_ = Kind();
  base_ = kind_.base;
  multiplier_ = kind_.multiplier;
  binder->SetText("TMP_Mul", "X" + engine::FormatFloat(multiplier_));
  binder->SetText("TMP_Reward", RewardRules::FormatCashWithIcon(base_, CurrencyManager::kCash));
  binder->SetText("TMP_MulReward", RewardRules::FormatCashWithIcon(base_ * multiplier_, CurrencyManager::kCash));
  ApplyFreeClaim(kind_);
}

// The free claim is used up when the popup opens, claimed or not.
void CollectRewardView::ApplyFreeClaim(const RewardPopupKind& kind) {
  // With freeClaims at 1, the first popup reads 0 used, is free and stores 1; the next reads 1 and
  // needs the video. With freeClaims at 0 even the first needs one. A kind without a counter reads
  // as 0 used.
  int used = kind.freeUsed ? kind.freeUsed() : 0;
  needVideo_ = used >= kind.freeClaims;
  if (!needVideo_ && kind.setFreeUsed) kind.setFreeUsed(used + 1);
  if (adIcon_) adIcon_->SetActive(needVideo_);
}

void CollectRewardView::SetButtons(bool interactable) {
  if (claimButton_) claimButton_->set_interactable(interactable);
  if (closeButton_) closeButton_->set_interactable(interactable);
}

// With an animator only the trigger is set here; Close is called directly just when there is none.
void CollectRewardView::TriggerClose() {
  if (animator_) {
    animator_->SetTrigger("close");
  } else {
    Close();
  }
}

// Pays base times multiplier, e.g. 5 x 3 = 15. A free claim settles at once; otherwise payment
// waits for the video's success callback, and a failed video pays nothing but gives the buttons
// back for another try or a close.
void CollectRewardView::Claim() {
  if (settlement_->settled) return;
  // The settled flag stays false while the video runs, so the disabled buttons are what hold back
  // a second click.
  SetButtons(false);
  engine::AudioManager::PlaySound("click");
  double amount = base_ * multiplier_;
  if (!needVideo_) {
    SettleOnce(settlement_, amount, "claimed");
    TriggerClose();
    return;
  }
  // The view may be gone when the network answers; only the handle to this
  // object (checked) and the shared settlement are captured.
  engine::Handle<CollectRewardView> self(this);
  auto settlement = settlement_;
  AdHelper::ShowVideoAd(
      kind_.videoPlacement,
      [self, settlement, amount] {
        SettleOnce(settlement, amount, "multiplied by a rewarded video");
        if (auto* view = self.Get()) view->TriggerClose();
      },
      [self, settlement] {
        // A failure reported after a success must neither enable the buttons of a closing popup
        // nor show the toast.
        if (settlement->settled) return;
        if (auto* view = self.Get()) view->SetButtons(true);
        QOR::ZEMORA_ToastView::Show(LocalizedTerms::Toast::LoadAdFail(), kToastSeconds);
      });
}

// Pays the plain base, 5 where a claim would pay 15, and starts the close before the payment is
// settled. The interstitial's outcome changes only the wording in the log: both callbacks pay the
// same amount.
void CollectRewardView::CloseWithoutClaim() {
  if (settlement_->settled) return;
  SetButtons(false);
  engine::AudioManager::PlaySound("clickClose");
  TriggerClose();
  // The flag is read first so that the pacing, which counts each ask, is not asked.
  if (!kind_.insOnClose || !AdHelper::ShouldShowInterstitial()) {
    SettleOnce(settlement_, base_, "closed");
    return;
  }
  auto settlement = settlement_;
  double amount = base_;
  AdHelper::ShowInterstitialAd(
      kind_.insPlacement, [settlement, amount] { SettleOnce(settlement, amount, "closed after an interstitial"); },
      [settlement, amount] { SettleOnce(settlement, amount, "closed; the interstitial failed"); });
}

void ZEMORA_CollectChestView::Show(QOR::ViewResultCallback callback) {
  QueueOnRewardRoot<ZEMORA_CollectChestView>(std::move(callback));
}

// The values fill RewardPopupKind by position, so their order must follow its fields. The two
// LocalData functions are passed uncalled; ApplyFreeClaim reads and raises the count when the
// popup starts.
RewardPopupKind ZEMORA_CollectChestView::Kind() const {
  const auto& c = GameConfigs::gameRewardConfig().chestReward;
  return {c.GetReward(),
          c.multiplier,
          c.freeClaims,
          c.insOnClose,
          "video_ad_box",
          "ins_ad_box",
          LocalData::GetChestAdVideoFree,
          LocalData::SetChestAdVideoFree};
}

void ZEMORA_CollectComboView::Show(QOR::ViewResultCallback callback) {
  QueueOnRewardRoot<ZEMORA_CollectComboView>(std::move(callback));
}

RewardPopupKind ZEMORA_CollectComboView::Kind() const {
  const auto& c = GameConfigs::gameRewardConfig().comboReward;
  // The cast is needed because list initialisation rejects a conversion that may narrow to float.
  return {c.GetReward(),
          static_cast<float>(c.multiplier),
          c.freeClaims,
          c.insOnClose,
          "video_ad_combo",
          "ins_ad_combo",
          LocalData::GetComboAdVideoFree,
          LocalData::SetComboAdVideoFree};
}

void ZEMORA_CollectMaxBallView::Show(QOR::ViewResultCallback callback) {
  QueueOnRewardRoot<ZEMORA_CollectMaxBallView>(std::move(callback));
}

RewardPopupKind ZEMORA_CollectMaxBallView::Kind() const {
  const auto& c = GameConfigs::gameRewardConfig().maxBallReward;
  return {c.GetReward(),
          static_cast<float>(c.multiplier),
          c.freeClaims,
          c.insOnClose,
          "video_ad_maxBall",
          "ins_ad_maxBall",
          LocalData::GetMaxBallAdVideoFree,
          LocalData::SetMaxBallAdVideoFree};
}

}  // namespace zemora

/*
 * Shows rewards that are already in the balance and keeps the cash counter in step with it. A
 * RewardCoinFlight event runs FlyCoin, whose finished sequence punches the bar and starts Roll;
 * the end of the roll raises the currency change, which comes back to Refresh. A MergeRewardTip
 * event runs FlyTips, which raises that change at once. Coins and tips are reused through two idle
 * queues of handles, tested when taken out because the object may be gone by then.
 */
#include "game/views/ZEMORA_CurrencyToast.h"

#include <fmt/format.h>

#include "app/startup/ZEMORA_UIRoots.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/rewards/ZEMORA_CashTips.h"
#include "game/economy/RewardRules.h"

namespace zemora {
namespace {

std::shared_ptr<engine::Template> ReadTemplate(const nlohmann::json& fields, const char* key) {
  // The contains test has to come first: operator[] on a const json object must not be given an
  // absent key.
  if (!fields.contains(key) || !fields[key].is_object()) return nullptr;
  return engine::Template::FromJson(key, fields[key]);
}

}  // namespace

void ZEMORA_CurrencyToast::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoBehaviour::Deserialize(fields, context);
  // An absent or non-object field leaves the member as it was, and without a template TakeCoin and
  // TakeTip return null once their queues are empty.
  if (auto coin = ReadTemplate(fields, "coinTemplate")) coinTemplate_ = coin;
  if (auto tips = ReadTemplate(fields, "tipsTemplate")) tipsTemplate_ = tips;
}

void ZEMORA_CurrencyToast::Init() {
  // A second call would subscribe the same handlers again, so it does nothing.
  if (initialized_) return;
  initialized_ = true;
  if (auto* binder = GetComponent<ZEMORA_PrefabBinder>()) {
    binder->Init();
    amountText_ = binder->GetObj<engine::Text>("TMP_CurrencyAmount");
    currency_ = binder->GetObj<engine::GameObject>("GameObj_Currency");
    topBg_ = binder->GetObj<engine::RectTransform>("RecTrans_Image_TopBg");
  } else {
    engine::Log::Error("ZEMORA_CurrencyToast has no ZEMORA_PrefabBinder");
  }
  Refresh();
  // The handlers are kept as members because OnDestroy has to hand the same ones back for removal.
  refresh_ = CurrencyManager::Handler::Bind(this, &ZEMORA_CurrencyToast::Refresh);
  CurrencyManager::SubscribeCurrencyChanged(refresh_);
  onCoinFlight_ = CallBack<FlyLevel, engine::Vector3, double>::Bind(this, &ZEMORA_CurrencyToast::FlyCoin);
  onTip_ = CallBack<engine::Vector3, double>::Bind(this, &ZEMORA_CurrencyToast::FlyTips);
  EventCenter::AddListener(RewardCoinFlight, onCoinFlight_);
  EventCenter::AddListener(MergeRewardTip, onTip_);
}

void ZEMORA_CurrencyToast::OnDestroy() {
  // Without Init nothing was subscribed, so there is nothing to take back.
  if (!initialized_) return;
  CurrencyManager::UnsubscribeCurrencyChanged(refresh_);
  EventCenter::RemoveListener(RewardCoinFlight, onCoinFlight_);
  EventCenter::RemoveListener(MergeRewardTip, onTip_);
}

void ZEMORA_CurrencyToast::Refresh() {
  if (amountText_) amountText_->set_text(RewardRules::GetCashBalanceText());
}

int ZEMORA_CurrencyToast::CoinCount(FlyLevel level) {
  // The integer draw excludes its upper bound, giving 2 to 4: Level1 shows 5 to 7 coins, Level2 8
  // to 10 and Level3 11 to 13.
  return engine::Random::Range(2, 5) + 3 * static_cast<int>(level);
}

engine::GameObject* ZEMORA_CurrencyToast::TakeCoin() {
  while (!idleCoins_.empty()) {
    // A handle whose object was destroyed yields null; it is dropped and the next one is tried, so
    // a new coin is made only when no idle one is left alive.
    engine::GameObject* coin = idleCoins_.front().Get();
    idleCoins_.pop_front();
    if (coin) return coin;
  }
  if (!coinTemplate_) return nullptr;
  auto* root = QOR::ZEMORA_ToastUIRoot::Instance();
  ++coinObjects_;
  return engine::Instantiate(*coinTemplate_, root ? root->transform() : transform());
}

void ZEMORA_CurrencyToast::FlyCoin(FlyLevel level, engine::Vector3 start, double amount) {
  // Read once, before the coins start, so a counter that moves during the flight is not followed.
  // With no counter text the coins return to their start.
  const engine::Vector3 destination = amountText_ ? amountText_->transform()->position() : start;
  engine::Sequence flight = engine::Tweens::Sequence();
  const int count = CoinCount(level);
  engine::Log::Info(fmt::format("CurrencyToast: {} coins fly in for {}", count, engine::FormatDouble(amount)));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* coin = TakeCoin();
    if (!coin) break;
    coin->SetActive(true);
    engine::Transform* t = coin->transform();
    t->set_position(start);
    const float turn = engine::Random::Range(-10.0f, 10.0f);
    const engine::Vector3 spread{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), 0};
    // Timeline of each coin: the spread takes 0 to 0.15 s and the turn 0 to 0.3 s, then the flight
    // runs from 0.3 to 0.9 s. The spread ends before the flight begins, so the two moves never
    // drive the position together.
    flight.Insert(0, engine::DOLocalRotate(t, {0, 0, turn}, kTurnSeconds));
    flight.Insert(0, engine::DOMove(t, start + spread, kSpreadSeconds).SetEase(engine::Ease::OutQuint));
    flight.Insert(kTurnSeconds, engine::DOMove(t, destination, kFlightSeconds));
    engine::Handle<engine::GameObject> landed(coin);
    flight.InsertCallback(kTurnSeconds + kFlightSeconds, [this, landed] {
      if (auto* go = landed.Get()) go->SetActive(false);
      // A coin becomes idle only on landing, so overlapping flights don't share one. A dead handle
      // may be queued too; TakeCoin skips it.
      idleCoins_.push_back(landed);
    });
  }
  flight.OnComplete([this, amount] {
    engine::AudioManager::PlaySound("getMoney");
    ScaleBroad();
    engine::AudioManager::PlaySound("numberSpin");
    const double balance = RewardRules::GetCashBalance();
    // This relies on the amount having been credited before the flight ends: with a balance of
    // 12.5 and an amount of 2.5 the counter rolls from 10 to 12.5.
    Roll(balance - amount, balance);
  });
  // The callbacks reach this toast; the flight dies with it.
  flight.SetLink(gameObject());
}

ZEMORA_CashTips* ZEMORA_CurrencyToast::TakeTip() {
  while (!idleTips_.empty()) {
    ZEMORA_CashTips* tip = idleTips_.front().Get();
    idleTips_.pop_front();
    if (tip) return tip;
  }
  if (!tipsTemplate_) return nullptr;
  engine::GameObject* made = engine::Instantiate(*tipsTemplate_, transform());
  return made ? made->GetComponent<ZEMORA_CashTips>() : nullptr;
}

void ZEMORA_CurrencyToast::FlyTips(engine::Vector3 position, double amount) {
  ZEMORA_CashTips* tip = TakeTip();
  engine::Log::Info(fmt::format("CurrencyToast: a tip of {}", engine::FormatDouble(amount)));
  // Raised before the tip is tested, so the counter is updated even when no tip can be shown.
  CurrencyManager::RaiseCurrencyChanged();
  if (!tip) return;
  engine::Handle<ZEMORA_CashTips> handle(tip);
  engine::Handle<ZEMORA_CurrencyToast> self(this);
  // The tip queues itself again through this callback. Unlike the tweens it isn't linked to this
  // object, so it reaches the toast through a handle instead of a bare this.
  tip->Show(position, amount, [self, handle] {
    if (auto* toast = self.Get()) toast->idleTips_.push_back(handle);
  });
}

void ZEMORA_CurrencyToast::Roll(double from, double to) {
  // Completing fires its end: the text jumps to that target and the change is raised.
  if (roll_.IsActive()) roll_.Complete();
  // Set only after the old roll has completed, since that roll's setter writes the same field. The
  // new tween reads its start from here.
  rollValue_ = from;
  roll_ = engine::Tweens::To<double>([this] { return rollValue_; },
                                     [this](double v) {
                                       rollValue_ = v;
                                       if (amountText_)
                                         amountText_->set_text(RewardRules::FormatCash(v, CurrencyManager::kCash));
                                     },
                                     to, kRollSeconds)
              .OnComplete([to] {
                engine::Log::Info(fmt::format("CurrencyToast: the counter rolled to {}", engine::FormatDouble(to)));
                // Refresh answers this by writing the balance text, so money credited during the
                // roll shows up now even though the roll aimed at an older target.
                CurrencyManager::RaiseCurrencyChanged();
              })
              .SetLink(gameObject());
}

void ZEMORA_CurrencyToast::ScaleBroad() {
  if (!topBg_) return;
  engine::Transform* bg = topBg_->transform();
  const engine::Vector3 punch{0.05f, 0.05f, 0};
  engine::Sequence sequence = engine::Tweens::Sequence();
  sequence.Append(engine::DOPunchScale(bg, punch, 0.2f, 1, 0.1f));
  sequence.Append(engine::DOPunchScale(bg, punch, 0.2f, 1, 0.1f));
  engine::Handle<engine::Transform> target(bg);
  sequence.OnComplete([target] {
    // After two punches of 0.2 s each the scale is put back to 1, so no leftover offset carries
    // into the next punch.
    if (auto* t = target.Get()) t->set_localScale({1, 1, 1});
  });
  sequence.SetLink(topBg_->gameObject());
}

}  // namespace zemora

/*
 * Runs a loop of waiting, offering and paying: a timer counts ticks while the entrance is hidden,
 * Show puts it on screen if there is a page, and a click opens one through AdHelper. Show stops
 * the timer, and after that only OnReward and EndUnanswered start a new cycle, so no ticks count
 * while the entrance is on offer. Callbacks hold a handle to the component and do nothing once it
 * is gone.
 */
#include "features/ZEMORA_H5Entrance.h"

#include "ads/h5/WaterfallH5Config.h"
#include "app/framework/EventCenter.h"
#include "app/framework/Timer.h"
#include "app/storage/LocalData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/H5ControlConfig.h"
#include "game/economy/AdHelper.h"
#include "game/economy/AnalyticsEventNames.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"
#include "game/economy/RewardRules.h"
#include "sdk/QORSDK.h"

namespace zemora {
namespace {

constexpr const char* kPlacement = H5EntranceIds::H5Entrance;

}  // namespace

void ZEMORA_H5Entrance::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  Component::Deserialize(fields, context);
  context.Read(fields, "btn", btn);
  context.Read(fields, "TMP_NMReward", TMP_NMReward);
  context.Read(fields, "Animator_Entrance", Animator_Entrance);
  if (fields.contains("GameObj_Guide")) GameObj_Guide = context.ResolveObject(fields["GameObj_Guide"]);
  if (fields.contains("GameObj_Finger")) GameObj_Finger = context.ResolveObject(fields["GameObj_Finger"]);
}

void ZEMORA_H5Entrance::Start() {
  h5Url = QOR::QORSDK::Instance().GetNextUrl(kPlacement);
  gameObject()->SetActive(false);
  if (GameObj_Guide) GameObj_Guide->SetActive(false);
  config = QOR::QORSDK::Instance().GetObjectConfig<H5RewardRecord>(H5RewardRecord::kModule, H5RewardRecord::kMember);
  engine::Log::Info(std::string("H5固定入口开启：") + (config.enabled ? "True" : "False"));
  // The object is already hidden, so a disabled entrance stays so, with no click handler and no
  // timer.
  if (!config.enabled) return;
  if (btn) {
    engine::Handle<ZEMORA_H5Entrance> self(this);
    btn->onClick.Add([self] {
      if (self) self->OnClick();
    });
  }
  StartCycle();
}

void ZEMORA_H5Entrance::OnDestroy() { StopTimer(); }

void ZEMORA_H5Entrance::StartCycle() {
  StopTimer();
  // Fixed for the whole cycle, so the amount on the label is also the one handed to the ad and
  // paid.
  reward = config.GetReward();
  if (TMP_NMReward) TMP_NMReward->set_text(RewardRules::FormatCashWithIcon(reward, CurrencyManager::kCash));
  if (H5ControlConfig::h5Rewards().empty()) {
    engine::Log::Error("H5 entrance: the H5 reward list is empty; the entrance stays hidden");
    return;
  }
  engine::Handle<ZEMORA_H5Entrance> self(this);
  timer = QOR::Timer::Create(
      1, -1,
      [self] {
        if (self) self->Tick();
      },
      true);
  timer->Start();
}

// With a first delay of 3 and a refresh of 5, the first show comes at tick 3 and the next at tick
// 5 of the following cycle. Over the daily limit, the first show is tried again at each tick, a
// later one only after another full refresh.
void ZEMORA_H5Entrance::Tick() {
  ++ticks;
  if (!shownOnce) {
    if (ticks < config.firstDelaySeconds || !UnderDailyLimit()) return;
    Show();
    shownOnce = true;
    ticks = 0;
  }
  // A refresh of 0 or less would show again in the tick that just showed.
  if (ticks < std::max(1, config.refreshSeconds)) return;
  if (UnderDailyLimit()) Show();
  ticks = 0;
}

void ZEMORA_H5Entrance::Show() {
  if (GameObj_Guide) GameObj_Guide->SetActive(false);
  h5Url = QOR::QORSDK::Instance().GetNextUrl(kPlacement);
  if (h5Url) {
    engine::Log::Info("H5 entrance: shows page " + std::to_string(h5Url->id) + " for " + engine::FormatDouble(reward));
    QOR::QORSDK::Instance().Track(kShowEvent, {"ad_id", kPlacement});
    gameObject()->SetActive(true);
    // The key reads as 1 until it is written, so the guide comes with the first page shown and not
    // again while the stored 0 lasts.
    if (engine::PlayerPrefs::GetInt(kFirstShowKey, 1) != 0) {
      engine::PlayerPrefs::SetInt(kFirstShowKey, 0);
      if (GameObj_Guide) GameObj_Guide->SetActive(true);
    }
  } else {
    engine::Log::Info("H5 entrance: no page to show; hidden for the rest of the run");
  }
  // Stopped without a page too; as the hidden entrance gets no click, no new cycle follows.
  StopTimer();
}

void ZEMORA_H5Entrance::OnClick() {
  if (pending_) return;
  pending_ = true;
  // Counted before anything opens, so a click that goes unanswered also uses up one of the day's.
  LocalData::IncrementTodayClickCount(kPlacement);
  engine::Handle<ZEMORA_H5Entrance> self(this);
  // The first callback only lifts the block on clicks and leaves the entrance on screen; the
  // second pays and ends the cycle.
  const QOR::H5ShowResult shown = AdHelper::ShowH5Ad(
      kPlacement, static_cast<float>(reward),
      [self] {
        if (self) self->pending_ = false;
      },
      [self](bool isDouble) {
        if (self) self->OnReward(isDouble);
      });
  // The page that opened may not be the one on offer when the entrance
  // showed; its rate doubles the reward. A fallback ad keeps the offer's.
  if (shown.page) h5Url = shown.page;
  if (!shown.answers()) EndUnanswered();
}

// Nothing will report back: the entrance would wait for good.
void ZEMORA_H5Entrance::EndUnanswered() {
  engine::Log::Info("H5 entrance: the click opened no page and no ad; hidden until the next cycle");
  pending_ = false;
  gameObject()->SetActive(false);
  StartCycle();
}

void ZEMORA_H5Entrance::OnReward(bool isDouble) {
  pending_ = false;
  // With a reward of 0.5 and a doubleRate of 2, a doubled claim credits 1.0; without doubling, or
  // without a page, the rate is 1 and 0.5 is credited.
  const int rate = isDouble && h5Url ? h5Url->doubleRate : 1;
  // Copied because StartCycle below sets reward anew, and the credit's callback may run after
  // that.
  const double base = reward;
  const engine::Vector3 from = transform()->position();
  engine::Log::Info("H5 entrance: reward " + engine::FormatDouble(base) + " x" + std::to_string(rate) + " paid");
  CurrencyManager::AddCurrency(CurrencyManager::kCash, base * rate,
                               [from, base] { EventCenter::Send(RewardCoinFlight, FlyLevel::Level1, from, base); });
  gameObject()->SetActive(false);
  StartCycle();
}

bool ZEMORA_H5Entrance::timerRunning() const { return timer && timer->IsRunning(); }

void ZEMORA_H5Entrance::StopTimer() {
  if (!timer) return;
  timer->Stop();
  timer.reset();
}

// A limit of 3 allows a show at 0, 1 or 2 clicks today; a limit of 0 allows none.
bool ZEMORA_H5Entrance::UnderDailyLimit() const {
  return LocalData::GetTodayClickCount(kPlacement) < config.dailyLimit;
}

}  // namespace zemora

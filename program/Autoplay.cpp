/*
 * Plays the game by itself, with one turn every interval_ seconds of game time. OnPhase calls
 * Press, which goes through the possible targets in a fixed order, from ads and popups down to the
 * H5 entrance and the board, and the first that applies takes the turn. Its target becomes a
 * screen point that is tapped through InputInjector, so a press enters as input and calls no
 * button handler directly. Fields such as settings_, quietOffersLeft_ and next_ carry the plan
 * from turn to turn.
 */
#include "program/Autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "app/LocalData.h"
#include "app/ZEMORA_LoadingView.h"
#include "app/ZEMORA_MainView.h"
#include "app/guides/GuideController.h"
#include "app/ui/CustomToggle.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "features/ZEMORA_H5Entrance.h"
#include "features/rewards/ZEMORA_CollectRewardView.h"
#include "features/wheel/ZEMORA_WheelView.h"
#include "game/AdHelper.h"
#include "game/CurrencyManager.h"
#include "game/ZEMORA_GameScene.h"
#include "game/ZEMORA_GameView.h"
#include "game/ZEMORA_Piece.h"
#include "game/ZEMORA_PieceSpawner.h"
#include "game/ZEMORA_PropButton.h"
#include "game/ZEMORA_RateUsView.h"
#include "game/ZEMORA_Raycast.h"
#include "game/ZEMORA_SettingView.h"
#include "program/AutoplayCashOut.h"
#include "sdk/Events.h"

namespace zemora {
namespace {

// The upper edges are exclusive: an x equal to the width is already outside.
bool OnScreen(engine::Vector3 screen) {
  return screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(engine::Screen::width()) &&
         screen.y < static_cast<float>(engine::Screen::height());
}

bool AtRest(const ZEMORA_Piece& piece) {
  auto* body = piece.GetComponent<engine::Rigidbody2D>();
  return !body || body->velocity().Magnitude() < Autoplay::kSettledSpeed;
}

// The balls at rest on the screen reach this share of the board's height,
// from the lowest ball's bottom to the line above which the board is full.
bool Crowded(const ZEMORA_PieceSpawner& board, const engine::Camera& camera) {
  // Starting from the opposite extremes lets the first ball that qualifies set both. If none does,
  // top stays below bottom and the test at the end answers no.
  float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
  for (ZEMORA_Piece* piece : board.allPiece().ToVector()) {
    const engine::Vector3 at = piece->transform()->position();
    if (!piece->gameObject()->activeInHierarchy() || !AtRest(*piece) || !OnScreen(camera.WorldToScreenPoint(at)))
      continue;
    const float y = at.y, r = piece->radius();
    bottom = std::min(bottom, y - r);
    top = std::max(top, y + r);
  }
  // Say the full line is at 4 and the lowest bottom at -4: the height is 8, and balls reaching up
  // to 2 fill 6 of it, a share of 0.75 to hold against kCrowdedShare.
  const float height = ZEMORA_PieceSpawner::kFullLine - bottom;
  return top > bottom && height > 0 && top - bottom >= Autoplay::kCrowdedShare * height;
}

// The loading view covers everything until it has closed at the end of the road.
bool LoadingViewClosed() {
  return ZEMORA_LoadingView::LoadingCompeleted() && !engine::FindObjectOfType<ZEMORA_LoadingView>();
}

// The screen point at the middle of a UI element.
engine::Vector2 ScreenCentre(const engine::RectTransform& rect) {
  engine::Vector3 corners[4];
  rect.GetWorldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle wherever the pivot
  // is.
  const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  auto* canvas = rect.gameObject()->GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = canvas ? canvas->rootCanvas()->EventCamera() : nullptr;
  return engine::RectTransformUtility::WorldToScreenPoint(camera, middle);
}

}  // namespace

void Autoplay::Start(engine::Engine& engine, float seconds) {
  Autoplay& autoplay = engine.Service<Autoplay>();
  autoplay.interval_ = seconds;
  // The first turn comes one full interval from now, not at once.
  autoplay.next_ = engine.time().time + seconds;
  engine::Log::Info(fmt::format("autoplay: a press every {} s of game time", seconds));
}

void Autoplay::OnPhase(engine::FramePhase phase) {
  if (phase != engine::FramePhase::Deliver || interval_ <= 0) return;
  const float now = engine::Engine::Current().time().time;
  if (now < next_) return;
  // Counted from now and not from the old next_, so a long frame costs turns instead of bringing a
  // burst of them. With an interval of 2, a turn due at 10 but taken at 15 puts the next at 17.
  next_ = now + interval_;
  if (Press()) ++presses_;
}

void Autoplay::OnApplicationQuit() {
  engine::Log::Info(fmt::format("autoplay: {} presses; cash balance {}", presses_,
                                engine::FormatDouble(CurrencyManager::GetBalance(CurrencyManager::kCash))));
}

// The order matters: a view that covers the others has to be dealt with before anything beneath
// it. Helpers with a pressed argument return true when they take the turn, even just to wait, and
// report the press separately, so a popup that is not ready ends the turn with false.
bool Autoplay::Press() {
  if (PressDemoAd()) return true;
  if (!LoadingViewClosed()) return false;
  if (PressPlay()) return true;
  bool pressed = false;
  if (AnswerPopup(pressed) || SpinWheel(pressed) || AnswerRateUs(pressed)) return pressed;
  // A guide that came up under the open settings cannot be reached through them.
  if (engine::FindObjectOfType<ZEMORA_SettingView>() && VisitSettings(pressed)) return pressed;
  if (PressGuidedTarget()) return true;
  // The cash-out steps get PressOnUi as their way to press, so those presses are logged and
  // injected like the others.
  auto& cashOut = engine::Engine::Current().Service<AutoplayCashOut>();
  if (cashOut.Press(&Autoplay::PressOnUi)) return true;
  if (VisitSettings(pressed)) return pressed;
  return PressH5Entrance() || PressMergeablePiece();
}

bool Autoplay::AnswerPopup(bool& pressed) {
  auto* popup = engine::FindObjectOfType<CollectRewardView>();
  if (!popup) return false;
  engine::Button* claim = popup->claimButton();
  engine::Button* close = popup->closeButton();
  // Answered: it waits for its ad or its closing clip.
  if (popup->Settled() || !claim || !close || !claim->interactable()) return true;
  const PopupAnswer answer =
      popup->NeedsVideo() ? AnswerVideoOffer(*popup) : PopupAnswer{true, "takes the free multiplied claim"};
  engine::Log::Info(fmt::format("autoplay: {} offers {} X{}; {}", popup->AddressName(),
                                engine::FormatDouble(popup->Base()), engine::FormatFloat(popup->Multiplier()),
                                answer.decision));
  engine::Button* button = answer.doubling ? claim : close;
  auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return true;
  PressAt(ScreenCentre(*rect), answer.doubling ? "Button_Claim" : "Button_Close");
  pressed = true;
  return true;
}

// A video restarts the interstitial pacing's interval, so alternating
// alone would never let a close show its interstitial: after a few offers
// autoplay takes no video until a close comes with its interstitial due.
Autoplay::PopupAnswer Autoplay::AnswerVideoOffer(const CollectRewardView& popup) {
  constexpr int kAlternatingOffers = 4;  // between two quiet spells
  constexpr int kQuietOffers = 8;        // at most, should no close come due
  // Comes before the quiet spell, which exists to reach this moment. Closing now ends the spell
  // and leaves the alternation where it was.
  if (popup.InterstitialOnClose() && AdHelper::InterstitialDue()) {
    quietOffersLeft_ = 0;
    return {false, "closes it: the interstitial on close is due"};
  }
  if (quietOffersLeft_ > 0) {
    --quietOffersLeft_;
    return {false, "closes it: no video until an interstitial on close is due"};
  }
  // The count starts at 0, so offers 1 and 3 are multiplied and 2 and 4 closed. The fourth brings
  // videoOffers_ to 4 and starts a quiet spell of up to 8 closes, after which offer 5 is
  // multiplied again.
  const bool doubling = videoOffers_++ % 2 == 0;
  if (videoOffers_ % kAlternatingOffers == 0) quietOffersLeft_ = kQuietOffers;
  return {doubling, doubling ? "multiplies it through a rewarded video" : "closes it and takes the base"};
}

bool Autoplay::PressDemoAd() {
  static constexpr const char* kButtons[] = {"ShowVideo", "ShowIns", "ShowOpen"};
  // An ad that does not come up within this much game time is given up on.
  static constexpr float kAdWaitSeconds = 20;
  // demoAds_ grows with each press and so picks the three buttons in turn. Without such a button
  // the turn goes on to the game.
  engine::GameObject* button = engine::GameObject::Find(kButtons[demoAds_ % 3]);
  auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  if (!demoAd_) {
    demoAd_ = std::make_shared<DemoAd>();
    // The handler stays on the event, so it holds only a weak pointer and does nothing once
    // demoAd_ is gone. It is added together with demoAd_, and so not again on later turns.
    std::weak_ptr<DemoAd> weak = demoAd_;
    QOR::Events::_onAdShowEvent().Add([weak](bool shown) {
      auto ad = weak.lock();
      if (!ad) return;
      ad->onScreen = shown;
      if (shown) ad->awaited = false;
    });
  }
  const float now = engine::Engine::Current().time().time;
  // Two reasons to wait: an ad is showing, or one was asked for and its time is not up. Pressed at
  // 100 seconds, an ad is waited for until 120. The event clears awaited once it shows; from then
  // on onScreen alone holds the turn, and the ad's closing frees the next press.
  if (demoAd_->onScreen || (demoAd_->awaited && now < demoAd_->giveUpAt)) {
    engine::Log::Info("autoplay: waiting for the ad");
    return true;
  }
  demoAd_->awaited = true;
  demoAd_->giveUpAt = now + kAdWaitSeconds;
  ++demoAds_;
  PressAt(ScreenCentre(*rect), button->name().c_str());
  return true;
}

bool Autoplay::SpinWheel(bool& pressed) {
  auto* wheel = engine::FindObjectOfType<ZEMORA_WheelView>();
  if (!wheel) return false;
  // Spun: it turns and then closes by itself.
  if (!wheel->spinButton || !wheel->spinButton->interactable()) return true;
  PressButton(*wheel->spinButton, "Button_Spin: the lucky wheel is offered");
  pressed = true;
  return true;
}

bool Autoplay::AnswerRateUs(bool& pressed) {
  auto* rateUs = engine::FindObjectOfType<ZEMORA_RateUsView>();
  if (!rateUs) return false;
  if (!rateUs->fiveStarButton || !rateUs->fiveStarButton->interactable()) return true;
  PressButton(*rateUs->fiveStarButton, "Button_FiveStar: the rate-us view asks for stars");
  pressed = true;
  return true;
}

// Moves one step per turn through settings_: NotYet, Opened, Switched, Closed. It returns false
// only when the view is not there and is not to be opened now, so that the turn can pass on.
// Nothing here leaves Closed, which keeps it to one visit.
bool Autoplay::VisitSettings(bool& pressed) {
  // Once the player has played a while, as a player would look around.
  constexpr int kMovesBeforeSettings = 15;
  auto* view = engine::FindObjectOfType<ZEMORA_SettingView>();
  if (!view) {
    if (settings_ != SettingsVisit::NotYet) return false;
    auto* game = engine::FindObjectOfType<ZEMORA_GameView>();
    if (presses_ < kMovesBeforeSettings || !game || !game->settingButton) return false;
    PressButton(*game->settingButton, "Button_Setting: a look at the settings");
    settings_ = SettingsVisit::Opened;
  } else if (settings_ == SettingsVisit::Opened && view->vibrateToggle && view->vibrateToggle->tg) {
    // Read before the press, so the text names the state the press leads to: a toggle that is on
    // now is logged as vibration off.
    const bool on = view->vibrateToggle->tg->isOn();
    PressButton(*view->vibrateToggle->tg, fmt::format("Toggle_Vibrate: vibration {}", on ? "off" : "on"));
    settings_ = SettingsVisit::Switched;
  } else if (settings_ != SettingsVisit::Closed && view->closeButton) {
    PressButton(*view->closeButton, "Button_Close: the settings are left");
    settings_ = SettingsVisit::Closed;
  } else {
    return true;  // its closing clip runs
  }
  pressed = true;
  return true;
}

bool Autoplay::PressPlay() {
  auto* start = engine::FindObjectOfType<ZEMORA_MainView>();
  if (!start || !start->playButton) return false;
  auto* rect = start->playButton->gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  PressOnUi(*rect, "Play");
  return true;
}

// A guide tip's mask lets only its target through, as a player sees it.
bool Autoplay::PressGuidedTarget() {
  auto* mask = engine::FindObjectOfType<QOR::GuideController>();
  engine::RectTransform* target = mask ? mask->target.Get() : nullptr;
  if (!target || !target->gameObject()->activeInHierarchy()) return false;
  PressOnUi(*target, "the guided " + target->gameObject()->name());
  return true;
}

bool Autoplay::PressH5Entrance() {
  auto* entrance = engine::FindObjectOfType<ZEMORA_H5Entrance>();
  if (!entrance || entrance->pending()) return false;
  auto* rect = entrance->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  PressAt(ScreenCentre(*rect), "the H5 entrance");
  return true;
}

bool Autoplay::PressMergeablePiece() {
  ZEMORA_GameScene* scene = ZEMORA_GameScene::Instance();
  ZEMORA_PieceSpawner* board = scene ? scene->pieceSpawner.Get() : nullptr;
  ZEMORA_Raycast* touch = scene ? scene->raycast.Get() : nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!board || !touch || !touch->initialized() || !camera) return false;
  // As a player would, once in a while: the shuffle leaves the board as crowded.
  const float now = engine::Engine::Current().time().time;
  // The next time is set before the prop is tried, so a failed try also waits out
  // kCrowdedRefreshSeconds. The turn then goes on to an ordinary merge.
  if (now >= nextCrowdedRefresh_ && Crowded(*board, *camera)) {
    nextCrowdedRefresh_ = now + kCrowdedRefreshSeconds;
    if (PressRefreshProp("the board is crowded")) return true;
  }
  // A falling ball, or one above the screen, is not where a player presses.
  ZEMORA_Piece* piece = board->FindMergeablePiece([camera](const ZEMORA_Piece& p) {
    return AtRest(p) && OnScreen(camera->WorldToScreenPoint(p.transform()->position()));
  });
  // Finding nothing does not yet mean a stuck board, since the search left out moving and
  // off-screen balls; the second one runs without that filter.
  if (!piece) {
    // Balls still falling may make a pair yet; only a board without any pair needs the prop.
    if (!board->FindMergeablePiece()) return PressRefreshProp("the board has no pair");
    engine::Log::Info("autoplay: no move on the board");
    return false;
  }
  const engine::Vector3 screen = camera->WorldToScreenPoint(piece->transform()->position());
  PressAt({screen.x, screen.y}, fmt::format("a level-{} ball", piece->ID).c_str());
  return true;
}

bool Autoplay::PressRefreshProp(const char* why) {
  auto* prop = engine::FindObjectOfType<ZEMORA_PropButton>();
  // Returning false leaves the choice to the caller: a crowded board still gets a merge, while a
  // board without a pair ends the turn with no press.
  if (!prop || !prop->button || prop->videoPending()) {
    engine::Log::Info(fmt::format("autoplay: {} and no refresh prop to press", why));
    return false;
  }
  const int count = LocalData::GetPropCount(prop->propType);
  // The same button is pressed with or without props in stock; the count only changes the log
  // text.
  PressButton(*prop->button, count > 0 ? fmt::format("the refresh prop ({} left): {}", count, why)
                                       : fmt::format("the refresh prop's video: {}", why));
  return true;
}

void Autoplay::PressButton(const engine::Selectable& button, const std::string& why) {
  auto* rect = button.gameObject()->GetComponent<engine::RectTransform>();
  if (rect) PressOnUi(*rect, why);
}

void Autoplay::PressOnUi(const engine::RectTransform& rect, const std::string& what) {
  PressAt(ScreenCentre(rect), what.c_str());
}

// The other press helpers end here, so each press is logged with its point before the tap is
// injected.
void Autoplay::PressAt(engine::Vector2 screen, const char* what) {
  engine::Log::Info(fmt::format("autoplay: press at {:.0f},{:.0f} on {}", screen.x, screen.y, what));
  engine::InputInjector::Tap(screen);
}

}  // namespace zemora

#include "program/Autoplay.h"

#include <fmt/format.h>

#include "app/ZEMORA_LoadingView.h"
#include "app/ZEMORA_MainView.h"
#include "app/guides/GuideController.h"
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
#include "features/rewards/ZEMORA_CollectRewardView.h"
#include "game/ZEMORA_GameScene.h"
#include "game/ZEMORA_Piece.h"
#include "game/ZEMORA_PieceSpawner.h"
#include "game/ZEMORA_Raycast.h"
#include "program/AutoplayCashOut.h"

namespace zemora {
namespace {

bool OnScreen(engine::Vector3 screen) {
  return screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(engine::Screen::width()) &&
         screen.y < static_cast<float>(engine::Screen::height());
}

bool AtRest(const ZEMORA_Piece& piece) {
  auto* body = piece.GetComponent<engine::Rigidbody2D>();
  return !body || body->velocity().Magnitude() < Autoplay::kSettledSpeed;
}

// The loading view covers everything until it has closed at the end of the road.
bool LoadingViewClosed() {
  return ZEMORA_LoadingView::LoadingCompeleted() && !engine::FindObjectOfType<ZEMORA_LoadingView>();
}

// The screen point at the middle of a UI element.
engine::Vector2 ScreenCentre(const engine::RectTransform& rect) {
  engine::Vector3 corners[4];
  rect.GetWorldCorners(corners);
  const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  auto* canvas = rect.gameObject()->GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = canvas ? canvas->rootCanvas()->EventCamera() : nullptr;
  return engine::RectTransformUtility::WorldToScreenPoint(camera, middle);
}

}  // namespace

void Autoplay::Start(engine::Engine& engine, float seconds) {
  Autoplay& autoplay = engine.Service<Autoplay>();
  autoplay.interval_ = seconds;
  autoplay.next_ = engine.time().time + seconds;
  engine::Log::Info(fmt::format("autoplay: a press every {} s of game time", seconds));
}

void Autoplay::OnPhase(engine::FramePhase phase) {
  if (phase != engine::FramePhase::Deliver || interval_ <= 0) return;
  const float now = engine::Engine::Current().time().time;
  if (now < next_) return;
  next_ = now + interval_;
  if (Press()) ++presses_;
}

bool Autoplay::Press() {
  if (!LoadingViewClosed()) return false;
  if (PressPlay() || PressGuidedTarget()) return true;
  bool pressed = false;
  if (AnswerPopup(pressed)) return pressed;
  auto& cashOut = engine::Engine::Current().Service<AutoplayCashOut>();
  return cashOut.Press(&Autoplay::PressOnUi) || PressMergeablePiece();
}

bool Autoplay::AnswerPopup(bool& pressed) {
  auto* popup = engine::FindObjectOfType<CollectRewardView>();
  if (!popup) return false;
  engine::Button* claim = popup->claimButton();
  engine::Button* close = popup->closeButton();
  // Answered: it waits for its ad or its closing clip.
  if (popup->Settled() || !claim || !close || !claim->interactable()) return true;
  bool doubling = !popup->NeedsVideo() || videoOffers_++ % 2 == 0;
  const char* decision = !popup->NeedsVideo() ? "takes the free multiplied claim"
                         : doubling           ? "multiplies it through a rewarded video"
                                              : "closes it and takes the base";
  engine::Log::Info(fmt::format("autoplay: {} offers {} X{}; {}", popup->AddressName(),
                                engine::FormatDouble(popup->Base()), engine::FormatFloat(popup->Multiplier()),
                                decision));
  engine::Button* button = doubling ? claim : close;
  auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return true;
  PressAt(ScreenCentre(*rect), doubling ? "Button_Claim" : "Button_Close");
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

bool Autoplay::PressMergeablePiece() {
  ZEMORA_GameScene* scene = ZEMORA_GameScene::Instance();
  ZEMORA_PieceSpawner* board = scene ? scene->pieceSpawner.Get() : nullptr;
  ZEMORA_Raycast* touch = scene ? scene->raycast.Get() : nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!board || !touch || !touch->initialized() || !camera) return false;
  // A falling ball, or one above the screen, is not where a player presses.
  ZEMORA_Piece* piece = board->FindMergeablePiece([camera](const ZEMORA_Piece& p) {
    return AtRest(p) && OnScreen(camera->WorldToScreenPoint(p.transform()->position()));
  });
  if (!piece) {
    engine::Log::Info("autoplay: no move on the board");
    return false;
  }
  const engine::Vector3 screen = camera->WorldToScreenPoint(piece->transform()->position());
  PressAt({screen.x, screen.y}, fmt::format("a level-{} ball", piece->ID).c_str());
  return true;
}

void Autoplay::PressOnUi(const engine::RectTransform& rect, const std::string& what) {
  PressAt(ScreenCentre(rect), what.c_str());
}

void Autoplay::PressAt(engine::Vector2 screen, const char* what) {
  engine::Log::Info(fmt::format("autoplay: press at {:.0f},{:.0f} on {}", screen.x, screen.y, what));
  engine::InputInjector::Tap(screen);
}

}  // namespace zemora

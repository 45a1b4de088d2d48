#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace zemora {

class ZEMORA_Piece;

// `zemora --autoplay SECONDS`: every SECONDS of game time, presses where a
// player would, through the same input injection a window uses, so that a
// headless run plays the game. Nothing is pressed until the loading view has
// closed; then Play on the start screen; then a guide tip's target; then the
// open reward popup's answer: a free multiplied claim is taken, and of the
// offers that need a rewarded video every other one is doubled through the
// video and the rest closed plainly; then cash-out turns (AutoplayCashOut);
// and otherwise a ball at rest on the screen that has a same-level neighbour
// close enough to merge. A turn without such a ball, or while a popup waits
// for its ad or its closing clip, is skipped.
class Autoplay : public engine::EngineService {
 public:
  // Slower than this (world units a second), a ball counts as at rest.
  static constexpr float kSettledSpeed = 0.1f;

  static void Start(engine::Engine& engine, float seconds);

  void OnPhase(engine::FramePhase phase) override;
  int presses() const { return presses_; }

 private:
  bool Press();
  bool PressPlay();
  bool PressGuidedTarget();
  // True while a reward popup is open, whether or not it was pressed.
  bool AnswerPopup(bool& pressed);
  bool PressMergeablePiece();
  // Presses the middle of a UI element; what names it in the log.
  static void PressOnUi(const engine::RectTransform& rect, const std::string& what);
  static void PressAt(engine::Vector2 screen, const char* what);

  float interval_ = 0;
  float next_ = 0;
  int presses_ = 0;
  int videoOffers_ = 0;
};

}  // namespace zemora

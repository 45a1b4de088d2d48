#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class Selectable;
}  // namespace engine

namespace zemora {

class CollectRewardView;
class ZEMORA_Piece;

// `zemora --autoplay SECONDS`: every SECONDS of game time, presses where a
// player would, through the same input injection a window uses, so that a
// headless run plays the game. Nothing is pressed until the loading view has
// closed; then Play on the start screen; then the open reward popup's
// answer: a free multiplied claim is taken, and of the offers that need a
// rewarded video every other one is doubled through the video and the rest
// closed plainly, with spells of plain closes that let a close's interstitial
// come due; then Spin on an offered lucky wheel and five stars on the
// rate-us view; then a guide tip's target; then cash-out turns
// (AutoplayCashOut); once a run, after fifteen moves, the settings button, a
// flip of the vibration switch and the settings view's close; then the H5
// entrance while it is shown and no page of it is open; and otherwise a ball
// at rest on the screen that has a same-level neighbour close enough to
// merge; on a board without any pair, and at most every two minutes on a
// board whose resting balls fill most of its height, the refresh prop. A turn
// without such a ball, or while a view waits for its ad or its closing clip,
// is skipped. In the SDK demo scene it presses the three ad buttons in turn,
// one ad at a time.
// As the run ends it logs its presses and the cash balance it leaves.
class Autoplay : public engine::EngineService {
 public:
  // Slower than this (world units a second), a ball counts as at rest.
  static constexpr float kSettledSpeed = 0.1f;
  // Balls at rest up to this share of the board's height make it crowded.
  static constexpr float kCrowdedShare = 0.6f;
  static constexpr float kCrowdedRefreshSeconds = 120;

  static void Start(engine::Engine& engine, float seconds);

  void OnPhase(engine::FramePhase phase) override;
  void OnApplicationQuit() override;
  int presses() const { return presses_; }

 private:
  bool Press();
  bool PressDemoAd();
  bool PressPlay();
  bool PressGuidedTarget();
  // True while a reward popup is open, whether or not it was pressed.
  bool AnswerPopup(bool& pressed);
  struct PopupAnswer {
    bool doubling;
    const char* decision;  // for the log
  };
  PopupAnswer AnswerVideoOffer(const CollectRewardView& popup);
  // True while the view is open, with pressed set when this turn pressed it.
  bool SpinWheel(bool& pressed);
  bool AnswerRateUs(bool& pressed);
  // Once a run: opens the settings view, flips its vibration switch and closes it.
  bool VisitSettings(bool& pressed);
  bool PressH5Entrance();
  bool PressMergeablePiece();
  bool PressRefreshProp(const char* why);
  void PressButton(const engine::Selectable& button, const std::string& why);
  // Presses the middle of a UI element; what names it in the log.
  static void PressOnUi(const engine::RectTransform& rect, const std::string& what);
  static void PressAt(engine::Vector2 screen, const char* what);

  float interval_ = 0;
  float next_ = 0;
  int presses_ = 0;
  // The demo's ads, as the ad units report them.
  struct DemoAd {
    bool awaited = false;  // pressed, no impression yet
    bool onScreen = false;
    float giveUpAt = 0;
  };
  int demoAds_ = 0;
  std::shared_ptr<DemoAd> demoAd_;
  int videoOffers_ = 0;
  int quietOffersLeft_ = 0;
  float nextCrowdedRefresh_ = 0;
  enum class SettingsVisit { NotYet, Opened, Switched, Closed };
  SettingsVisit settings_ = SettingsVisit::NotYet;
};

}  // namespace zemora

#pragma once
#include "engine/core/Engine.h"

namespace zemora {

// `zemora --autoplay SECONDS`: every SECONDS of game time, presses the
// pointer over a ball that has a same-level neighbour close enough to merge,
// through the same input injection a window uses, so that a headless run
// plays the game. Waits for the board; skips a turn without a move.
class Autoplay : public engine::EngineService {
 public:
  static void Start(engine::Engine& engine, float seconds);

  void OnPhase(engine::FramePhase phase) override;
  int presses() const { return presses_; }

 private:
  bool PressMergeablePiece();

  float interval_ = 0;
  float next_ = 0;
  int presses_ = 0;
};

}  // namespace zemora

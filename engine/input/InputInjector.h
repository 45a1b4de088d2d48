#pragma once
#include "engine/core/Math.h"

namespace engine {

// Feeds pointer events to the current engine's input, for tests and for a
// window or command line. Screen pixels, origin at the bottom left. Events
// take effect at the next frame's input poll.
class InputInjector {
 public:
  static void PointerDown(Vector2 screen);
  static void PointerMove(Vector2 screen);
  static void PointerUp(Vector2 screen);
  // Releases where the pointer was last put.
  static void PointerUp();
  // Down at the next frame, up at the one after.
  static void Tap(Vector2 screen);
};

}  // namespace engine

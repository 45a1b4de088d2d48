#pragma once
#include "engine/core/Math.h"

namespace engine {

// The primary pointer (the mouse, or the first finger) as this frame sees it.
// Positions are screen pixels with the origin at the bottom left.
struct PointerState {
  int pointerId = 0;
  Vector2 position{};
  bool pressed = false;            // down during this frame
  bool pressedThisFrame = false;   // went down at this frame's poll
  bool releasedThisFrame = false;  // went up at this frame's poll
};

}  // namespace engine

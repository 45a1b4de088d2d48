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

// Pointer queries in the manner of a phone engine. The state is computed once
// per frame, at FramePhase::InputPoll, so every reader in a frame agrees.
// Only button 0, the primary pointer, exists; other buttons read as up.
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  // Touches this frame, counting one that lifted this frame, as phones do.
  static int touchCount();
  // For the UI event system.
  static const PointerState& primaryPointer();
};

}  // namespace engine

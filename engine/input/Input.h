#pragma once
#include "engine/core/Math.h"
#include "engine/input/PointerState.h"

namespace engine {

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

#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// The display of the current engine, in pixels with the origin bottom-left.
// A phone in portrait (1080x1920) until set otherwise.
class Screen {
 public:
  static int width();
  static int height();
  // Follows the resolution until set explicitly.
  static Rect safeArea();
  static void SetResolution(int width, int height);
  static void set_safeArea(Rect area);
  // Raised after the resolution or the safe area changed (canvases resize).
  static Event<>& changed();
};

}  // namespace engine

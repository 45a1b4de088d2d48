#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace QOR {

enum class GuideMaskShape { Rect = 0, Circle = 1 };
enum class GuideCompletion { None = 0, ButtonClick = 1, ScrollRectDrag = 2, ToggleClick = 3 };

// How a caller describes one guide tip.
struct GuideTipData {
  engine::Handle<engine::Canvas> canvas;
  bool showMask = false;
  GuideMaskShape maskShape = GuideMaskShape::Rect;
  bool maskClickCompletes = false;
  GuideCompletion completion = GuideCompletion::None;
  std::string dialogText;
  bool dialogWithBox = false;
  engine::Vector2 dialogBoxSize;
  engine::Vector3 dialogPosition;
  engine::Vector3 dialogBoxOffset;
  bool showFinger = false;
  int fingerMotion = 0;  // 0 none, 1 up, 2 down, 3 left, 4 right
  float fingerMotionDistance = 0;
  engine::Vector3 fingerOffset;
  std::function<void()> onDone;
  float autoCloseSeconds = 0;
  // Over 0: the tip's own canvas draws at this order, over the views of the
  // layer it is shown on.
  int sortingOrder = 0;
};

}  // namespace QOR

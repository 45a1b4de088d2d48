#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// What the UI ray hit under a screen point.
struct RaycastResult {
  Handle<GameObject> gameObject;
  float distance = 0;
  int index = 0;         // place in the result list, topmost first
  int depth = 0;         // draw order inside its canvas's sorting
  int sortingOrder = 0;  // of the canvas it sorts with
  Vector2 screenPosition;
  Vector3 worldPosition;
  bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  Handle<GameObject> selectedObject;

 private:
  bool used_ = false;
};

// The state of one pointer as the event system follows it from press to release.
class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left, Right, Middle };

  int pointerId = -1;
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Handle<GameObject> pointerEnter;
  Handle<GameObject> pointerPress;  // the object that took the press
  Handle<GameObject> rawPointerPress;
  Handle<GameObject> lastPress;
  Handle<GameObject> pointerDrag;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine

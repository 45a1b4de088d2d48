#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventData.h"

namespace engine {

// Dispatches the pointer to the UI once a frame (FramePhase::InputDispatch):
// enter and exit as it moves, down on press, up and click on release (a
// click when press and release land on the same handler), begin drag, drag
// and end drag past the drag threshold, and selection. Made by the first
// canvas or by EventSystem::current().
class EventSystem : public EngineService {
 public:
  static constexpr ServiceOrder kOrder = ServiceOrder::EventSystem;
  static EventSystem& current();

  void OnPhase(FramePhase phase) override;

  // Every graphic under the point that takes rays, topmost first: overlay
  // canvases above camera and world ones, then higher sorting order, then
  // later in the hierarchy.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* go);
  void SetSelectedGameObject(GameObject* go, BaseEventData& eventData);
  bool alreadySelecting() const { return selecting_; }

  // Over a UI graphic as of the last dispatch.
  bool IsPointerOverGameObject() const { return pointer_.pointerCurrentRaycast.isValid(); }
  int pixelDragThreshold() const { return pixel_drag_threshold_; }
  void set_pixelDragThreshold(int pixels) { pixel_drag_threshold_ = pixels; }
  const PointerEventData& pointerEventData() const { return pointer_; }
  // The pointer is over the object or one of its children, as of the last dispatch.
  bool IsHovered(const GameObject* go) const;

  // One frame of pointer state, as the input module reports it.
  void ProcessPointer(Vector2 position, bool pressedThisFrame, bool releasedThisFrame);

 private:
  void Press(GameObject* over);
  void Release(GameObject* over);
  void Drag();
  void HandlePointerExitAndEnter(GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* over);

  PointerEventData pointer_;
  bool has_position_ = false;
  std::vector<Handle<GameObject>> hovered_;
  Handle<GameObject> selected_;
  bool selecting_ = false;
  int pixel_drag_threshold_ = 10;
};

// The scene object templates name "EventSystem"; dispatch runs without one.
class EventSystemComponent : public Component {
 public:
  const char* TypeName() const override { return "EventSystem"; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
  void OnEnable() override;

 private:
  int pixel_drag_threshold_ = 10;
};

}  // namespace engine

/*
 * Turns one pointer sample per frame into UI events and tracks what is hovered, pressed, dragged
 * and selected. Each sample is raycast against the UI draw order, and the topmost hit then drives
 * press, release, hover and drag, in that order. These steps communicate through the shared
 * pointer_ state, so each relies on the fields the earlier ones set or cleared. Objects are held
 * between frames by handles, which are tested before use because handlers may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/JsonNumber.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

constexpr float kMultiClickSeconds = 0.3f;

// A Raycast that throws leaves hit false, so a failing graphic is logged and treated as missed.
bool SafeRaycast(const Graphic* g, Vector2 point, const Camera* camera) {
  bool hit = false;
  CatchAndLog([g] { return std::string(g->TypeName()) + ".Raycast"; }, [&] { hit = g->Raycast(point, camera); });
  return hit;
}

}  // namespace

EventSystem& EventSystem::current() { return Engine::Current().Service<EventSystem>(); }

void EventSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::InputDispatch) return;
  const PointerState& state = Input::primaryPointer();
  pointer_.pointerId = state.pointerId;
  ProcessPointer(state.position, state.pressedThisFrame, state.releasedThisFrame);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  // The draw order read from the top: what is drawn over a point is hit first.
  const std::vector<UiDrawItem> items = CollectUiDrawOrder();
  std::vector<RaycastResult> results;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const UiDrawItem& h = *it;
    // Graphics that take no rays are dropped before the costlier geometry and filter tests.
    if (!h.graphic->raycastTarget() || !SafeRaycast(h.graphic, screenPoint, h.camera)) continue;
    RaycastResult r;
    r.gameObject = h.graphic->gameObject();
    r.index = static_cast<int>(results.size());
    r.depth = h.traversal;
    r.sortingOrder = h.order;
    r.screenPosition = screenPoint;
    r.worldPosition = h.graphic->transform()->position();
    // Distance is measured along z only, and stays 0 where there is no camera.
    if (h.camera) r.distance = r.worldPosition.z - h.camera->transform()->position().z;
    results.push_back(r);
  }
  return results;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results = RaycastAll(eventData.position);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  BaseEventData data;
  SetSelectedGameObject(go, data);
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData& eventData) {
  // A select handler that selects again would recurse without end.
  if (selecting_) {
    Log::Error("Attempting to select " + (go ? go->name() : std::string("nothing")) +
               " while already selecting an object.");
    return;
  }
  if (go == selected_.Get()) return;
  // The flag covers both handler calls. Since selected_ changes before they run, a deselect
  // handler that asks for the current selection already sees the new object.
  selecting_ = true;
  GameObject* previous = selected_.Get();
  selected_ = go;
  ExecuteEvents::Execute<IDeselectHandler>(previous, eventData);
  ExecuteEvents::Execute<ISelectHandler>(go, eventData);
  selecting_ = false;
}

// Pressing a child of the selected object keeps the selection, because the lookup climbs to the
// nearest select handler. Otherwise the selection is only cleared; choosing a new one is not done
// here.
void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr, pointer_);
}

void EventSystem::ProcessPointer(Vector2 position, bool pressedThisFrame, bool releasedThisFrame) {
  PointerEventData& p = pointer_;
  p.Reset();
  // The delta needs the old position, so it comes before the overwrite. The first sample has
  // nothing to compare with and counts as no movement.
  p.delta = has_position_ ? position - p.position : Vector2{};
  p.position = position;
  has_position_ = true;
  const auto hits = RaycastAll(position);
  p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* over = p.pointerCurrentRaycast.gameObject.Get();

  // Press runs before release, so a tap that begins and ends within one frame can still click.
  if (pressedThisFrame) Press(over);
  if (releasedThisFrame) Release(over);
  // The handle is read again instead of using over, since a press or release handler may have
  // destroyed the object.
  HandlePointerExitAndEnter(p.pointerCurrentRaycast.gameObject.Get());
  Drag();
}

void EventSystem::Press(GameObject* over) {
  PointerEventData& p = pointer_;
  p.eligibleForClick = true;
  // A zero delta makes the Drag call at the end of this frame return early, so no drag starts on
  // the press frame.
  p.delta = {};
  p.dragging = false;
  p.useDragThreshold = true;
  p.pressPosition = p.position;
  p.pointerPressRaycast = p.pointerCurrentRaycast;
  DeselectIfSelectionChanged(over);
  HandlePointerExitAndEnter(over);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, p);
  // If nothing takes the press, the click handler becomes the press target, so Release can still
  // match it.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  const float now = Time::unscaledTime();
  // The count grows only on the same target and within the time limit: a second press 0.2 seconds
  // after the first makes 2, one after 0.5 seconds starts again at 1.
  if (pressed && pressed == p.lastPress.Get() && now - p.clickTime < kMultiClickSeconds) {
    ++p.clickCount;
  } else {
    p.clickCount = 1;
  }
  p.clickTime = now;
  p.pointerPress = pressed;
  p.rawPointerPress = over;
  // The drag target is looked up on its own and may be an ancestor of the pressed object.
  p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (p.pointerDrag) ExecuteEvents::Execute<IInitializePotentialDragHandler>(p.pointerDrag.Get(), p);
}

void EventSystem::Release(GameObject* over) {
  PointerEventData& p = pointer_;
  ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), p);
  GameObject* click_handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // Pressing one handler and releasing over another sends the up event but no click.
  if (p.pointerPress && p.pointerPress.Get() == click_handler && p.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(p.pointerPress.Get(), p);
  }
  p.eligibleForClick = false;
  if (p.pointerPress) p.lastPress = p.pointerPress;
  p.pointerPress = nullptr;
  p.rawPointerPress = nullptr;
  // End drag is sent only if begin drag was, so a press that stayed under the threshold gets
  // neither.
  if (p.pointerDrag && p.dragging) ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.Get(), p);
  p.dragging = false;
  p.pointerDrag = nullptr;
}

void EventSystem::Drag() {
  PointerEventData& p = pointer_;
  if (!p.pointerDrag || !p.IsPointerMoving()) return;
  if (!p.dragging) {
    const float threshold = static_cast<float>(pixel_drag_threshold_);
    // With a threshold of 10, moving from (100, 100) to (106, 108) covers exactly 10 and starts
    // the drag; anything shorter waits.
    if (p.useDragThreshold && Vector2::Distance(p.pressPosition, p.position) < threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.Get(), p);
    p.dragging = true;
  }
  // Dragging ends any chance of a click on a different press target.
  if (p.pointerPress.Get() != p.pointerDrag.Get()) {
    // Clearing the press target keeps Release from sending a second up event. On later drag frames
    // the target is null and Execute delivers nothing. When one object is both pressed and
    // dragged, this is skipped and a click stays possible.
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), p);
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.Get(), p);
}

bool EventSystem::IsHovered(const GameObject* go) const {
  return go &&
         std::any_of(hovered_.begin(), hovered_.end(), [go](const Handle<GameObject>& h) { return h.Get() == go; });
}

void EventSystem::HandlePointerExitAndEnter(GameObject* newEnter) {
  PointerEventData& p = pointer_;
  if (newEnter && p.pointerEnter.Get() == newEnter) return;
  // What stays hovered: the ancestors shared by the old and the new object.
  Transform* common = nullptr;
  // For a move between two siblings the nearest shared ancestor is their parent. With a null
  // newEnter nothing is shared, so everything hovered exits.
  if (newEnter && p.pointerEnter) {
    for (Transform* t = p.pointerEnter->transform(); t && !common; t = t->parent()) {
      if (newEnter->transform()->IsChildOf(t)) common = t;
    }
  }
  auto stays = [&](const Handle<GameObject>& h) { return h && common && common->IsChildOf(h->transform()); };
  // hovered_ runs from the deepest object up; exits go in that order.
  const auto previous = hovered_;
  std::vector<Handle<GameObject>> kept;
  for (auto& h : previous) {
    if (stays(h)) {
      kept.push_back(h);
    } else if (h) {
      // Objects destroyed since the last dispatch fail the handle test and drop out with no exit
      // event.
      ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), p);
    }
  }
  hovered_.clear();
  p.pointerEnter = newEnter;
  if (newEnter) {
    for (Transform* t = newEnter->transform(); t && t != common; t = t->parent()) {
      ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), p);
      hovered_.push_back(t->gameObject());
    }
  }
  // The newly entered objects lie below the kept ones, so appending the kept ones preserves the
  // deepest-first order.
  hovered_.insert(hovered_.end(), kept.begin(), kept.end());
}

void EventSystemComponent::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Component::Deserialize(f, context);
  pixel_drag_threshold_ = engine::FieldValue(f, "pixelDragThreshold", pixel_drag_threshold_);
}

// The threshold lives in the service, so the value set here stays in force after this component is
// disabled.
void EventSystemComponent::OnEnable() { EventSystem::current().set_pixelDragThreshold(pixel_drag_threshold_); }

}  // namespace engine

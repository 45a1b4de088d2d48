#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

constexpr float kMultiClickSeconds = 0.3f;

// How a subtree sorts: the canvas that decides its order.
struct SortKey {
  const Canvas* canvas = nullptr;
  int rank = 0;  // overlay canvases draw over camera and world ones
  int order = 0;
  const Camera* camera = nullptr;
};

struct Candidate {
  const Graphic* graphic;
  SortKey key;
  int traversal;
};

void Collect(Transform* t, SortKey key, int& counter, std::vector<Candidate>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf() || go->Token().expired()) return;
  if (auto* canvas = go->GetComponent<Canvas>(); canvas && canvas->enabled()) {
    if (!key.canvas) {
      key = {canvas, canvas->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0, canvas->sortingOrder(),
             canvas->EventCamera()};
    } else if (canvas->overrideSorting()) {
      key.canvas = canvas;
      key.order = canvas->sortingOrder();
    }
  }
  if (key.canvas) {
    for (auto* g : go->GetComponents<Graphic>()) {
      if (g->enabled() && !g->Token().expired()) out.push_back({g, key, counter++});
    }
  }
  for (auto* child : t->children()) Collect(child, key, counter, out);
}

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
  std::vector<Candidate> candidates;
  int counter = 0;
  for (Transform* root : Engine::Current().AllRoots()) Collect(root, {}, counter, candidates);

  std::vector<Candidate> hits;
  for (auto& c : candidates) {
    if (c.graphic->raycastTarget() && SafeRaycast(c.graphic, screenPoint, c.key.camera)) hits.push_back(c);
  }
  std::sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.key.rank, a.key.order, a.traversal) > std::tie(b.key.rank, b.key.order, b.traversal);
  });

  std::vector<RaycastResult> results;
  for (auto& h : hits) {
    RaycastResult r;
    r.gameObject = h.graphic->gameObject();
    r.index = static_cast<int>(results.size());
    r.depth = h.traversal;
    r.sortingOrder = h.key.order;
    r.screenPosition = screenPoint;
    r.worldPosition = h.graphic->transform()->position();
    if (h.key.camera) r.distance = r.worldPosition.z - h.key.camera->transform()->position().z;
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
  selecting_ = true;
  GameObject* previous = selected_.Get();
  selected_ = go;
  ExecuteEvents::Execute<IDeselectHandler>(previous, eventData);
  ExecuteEvents::Execute<ISelectHandler>(go, eventData);
  selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr, pointer_);
}

void EventSystem::ProcessPointer(Vector2 position, bool pressedThisFrame, bool releasedThisFrame) {
  PointerEventData& p = pointer_;
  p.Reset();
  p.delta = has_position_ ? position - p.position : Vector2{};
  p.position = position;
  has_position_ = true;
  const auto hits = RaycastAll(position);
  p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* over = p.pointerCurrentRaycast.gameObject.Get();

  if (pressedThisFrame) Press(over);
  if (releasedThisFrame) Release(over);
  HandlePointerExitAndEnter(p.pointerCurrentRaycast.gameObject.Get());
  Drag();
}

void EventSystem::Press(GameObject* over) {
  PointerEventData& p = pointer_;
  p.eligibleForClick = true;
  p.delta = {};
  p.dragging = false;
  p.useDragThreshold = true;
  p.pressPosition = p.position;
  p.pointerPressRaycast = p.pointerCurrentRaycast;
  DeselectIfSelectionChanged(over);
  HandlePointerExitAndEnter(over);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, p);
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  const float now = Time::unscaledTime();
  if (pressed && pressed == p.lastPress.Get() && now - p.clickTime < kMultiClickSeconds) {
    ++p.clickCount;
  } else {
    p.clickCount = 1;
  }
  p.clickTime = now;
  p.pointerPress = pressed;
  p.rawPointerPress = over;
  p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (p.pointerDrag) ExecuteEvents::Execute<IInitializePotentialDragHandler>(p.pointerDrag.Get(), p);
}

void EventSystem::Release(GameObject* over) {
  PointerEventData& p = pointer_;
  ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), p);
  GameObject* click_handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (p.pointerPress && p.pointerPress.Get() == click_handler && p.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(p.pointerPress.Get(), p);
  }
  p.eligibleForClick = false;
  if (p.pointerPress) p.lastPress = p.pointerPress;
  p.pointerPress = nullptr;
  p.rawPointerPress = nullptr;
  if (p.pointerDrag && p.dragging) ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.Get(), p);
  p.dragging = false;
  p.pointerDrag = nullptr;
}

void EventSystem::Drag() {
  PointerEventData& p = pointer_;
  if (!p.pointerDrag || !p.IsPointerMoving()) return;
  if (!p.dragging) {
    const float threshold = static_cast<float>(pixel_drag_threshold_);
    if (p.useDragThreshold && Vector2::Distance(p.pressPosition, p.position) < threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.Get(), p);
    p.dragging = true;
  }
  // Dragging ends any chance of a click on a different press target.
  if (p.pointerPress.Get() != p.pointerDrag.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), p);
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.Get(), p);
}

void EventSystem::HandlePointerExitAndEnter(GameObject* newEnter) {
  PointerEventData& p = pointer_;
  if (newEnter && p.pointerEnter.Get() == newEnter) return;
  // What stays hovered: the ancestors shared by the old and the new object.
  Transform* common = nullptr;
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
  hovered_.insert(hovered_.end(), kept.begin(), kept.end());
}

void EventSystemComponent::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Component::Deserialize(f, context);
  pixel_drag_threshold_ = f.value("pixelDragThreshold", pixel_drag_threshold_);
}

void EventSystemComponent::OnEnable() { EventSystem::current().set_pixelDragThreshold(pixel_drag_threshold_); }

}  // namespace engine

/*
 * Each pointer handler calls Pass with its own handler interface as the template argument. Pass
 * raycasts at the event's position and executes that handler on the target if the target is among
 * the hits, wherever it stands in the list.
 */
#include "app/ui/EventPermeate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace QOR {

template <class H>
void EventPermeate::Pass(engine::PointerEventData& eventData) {
  engine::GameObject* goal = target.Get();
  // A target on this object would receive the event here again, without end.
  if (!goal || goal == gameObject() || passing_) return;
  // The target's handler may send the event back to this object; the flag turns such a nested call
  // away.
  passing_ = true;
  for (const auto& hit : engine::EventSystem::current().RaycastAll(eventData.position)) {
    if (hit.gameObject.Get() == goal) {
      engine::ExecuteEvents::Execute<H>(goal, eventData);
      break;
    }
  }
  passing_ = false;
}

void EventPermeate::OnPointerClick(engine::PointerEventData& d) { Pass<engine::IPointerClickHandler>(d); }
void EventPermeate::OnPointerDown(engine::PointerEventData& d) {
  engine::Log::Info("OnPointerDown");
  Pass<engine::IPointerDownHandler>(d);
}
void EventPermeate::OnPointerUp(engine::PointerEventData& d) { Pass<engine::IPointerUpHandler>(d); }
void EventPermeate::OnBeginDrag(engine::PointerEventData& d) { Pass<engine::IBeginDragHandler>(d); }
void EventPermeate::OnDrag(engine::PointerEventData& d) { Pass<engine::IDragHandler>(d); }
void EventPermeate::OnEndDrag(engine::PointerEventData& d) { Pass<engine::IEndDragHandler>(d); }

}  // namespace QOR

/*
 * Finds or adds the listener component, so repeated Get calls on one object share a single
 * listener, and relays clicks to its callback.
 */
#include "app/ui/PointerListeners.h"

namespace QOR {

// Dereferences go at once, so it must not be null.
PointerClickListener* PointerClickListener::Get(engine::GameObject* go) {
  if (auto* l = go->GetComponent<PointerClickListener>()) return l;
  return go->AddComponent<PointerClickListener>();
}

void PointerClickListener::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  if (onClick) onClick(gameObject());
}

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go) {
  if (auto* l = go->GetComponent<EventTriggerListener>()) return l;
  return go->AddComponent<EventTriggerListener>();
}

}  // namespace QOR

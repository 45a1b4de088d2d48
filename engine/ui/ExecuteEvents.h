#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// How each handler kind is called.
template <class H>
struct EventFunction;

#define ZEMORA_EVENT_FUNCTION(Handler, Method, Data)                                     \
  template <>                                                                            \
  struct EventFunction<Handler> {                                                        \
    static constexpr const char* kName = #Method;                                        \
    static void Call(Handler* h, BaseEventData& d) { h->Method(static_cast<Data&>(d)); } \
  };
ZEMORA_EVENT_FUNCTION(IPointerEnterHandler, OnPointerEnter, PointerEventData)
ZEMORA_EVENT_FUNCTION(IPointerExitHandler, OnPointerExit, PointerEventData)
ZEMORA_EVENT_FUNCTION(IPointerDownHandler, OnPointerDown, PointerEventData)
ZEMORA_EVENT_FUNCTION(IPointerUpHandler, OnPointerUp, PointerEventData)
ZEMORA_EVENT_FUNCTION(IPointerClickHandler, OnPointerClick, PointerEventData)
ZEMORA_EVENT_FUNCTION(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
ZEMORA_EVENT_FUNCTION(IBeginDragHandler, OnBeginDrag, PointerEventData)
ZEMORA_EVENT_FUNCTION(IDragHandler, OnDrag, PointerEventData)
ZEMORA_EVENT_FUNCTION(IEndDragHandler, OnEndDrag, PointerEventData)
ZEMORA_EVENT_FUNCTION(ISelectHandler, OnSelect, BaseEventData)
ZEMORA_EVENT_FUNCTION(IDeselectHandler, OnDeselect, BaseEventData)
#undef ZEMORA_EVENT_FUNCTION

// Delivers events to the handlers on objects, each call under catch-and-log.
class ExecuteEvents {
 public:
  // Calls every enabled handler of kind H on the target; true if any was called.
  template <class H>
  static bool Execute(GameObject* target, BaseEventData& data) {
    if (!target || target->Token().expired()) return false;
    struct Entry {
      Handle<Component> owner;
      H* handler;
    };
    // Handlers may add or remove components while they run: snapshot first.
    std::vector<Entry> entries;
    for (auto& c : target->components()) {
      if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) entries.push_back({c.get(), h});
    }
    for (auto& e : entries) {
      if (!e.owner || !e.owner->isActiveAndEnabled()) continue;
      CatchAndLog([&] { return std::string(e.owner->TypeName()) + "." + EventFunction<H>::kName; },
                  [&] { EventFunction<H>::Call(e.handler, data); });
    }
    return !entries.empty();
  }

  template <class H>
  static bool CanHandle(const GameObject* go) {
    if (!go || go->Token().expired()) return false;
    for (auto& c : go->components()) {
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    }
    return false;
  }

  // The object itself or the nearest ancestor that handles H; null if none.
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
      if (CanHandle<H>(t->gameObject())) return t->gameObject();
    }
    return nullptr;
  }

  // Bubbles up from root to the first object that handles H and delivers there.
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data) {
    GameObject* target = GetEventHandler<H>(root);
    if (target) Execute<H>(target, data);
    return target;
  }
};

}  // namespace engine

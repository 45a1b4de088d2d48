/*
 * Turns UI event interfaces into plain callbacks that receive the game object, so that code can
 * react to an object's input without a component class of its own. One listener handles clicks
 * only; the other has a slot for each event and sends them all through Run. Callers fetch a
 * listener with Get and then assign its slots. An event whose slot is unset is ignored, and the
 * event data is not passed on.
 */
#pragma once
#include <any>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace QOR {

// Relays a click on its object to onClick, with the object.
class PointerClickListener : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr const char* kTypeName = "PointerClickListener";
  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }

  // A single slot: assigning it again replaces the earlier callback, also one set by another
  // caller.
  std::function<void(engine::GameObject*)> onClick;
  // Storage for the caller; the click handler does not read either parameter.
  std::any parameter;
  std::any parameter1;

  // The listener on go, added when it has none.
  static PointerClickListener* Get(engine::GameObject* go);
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

// Relays every pointer, drag and selection event of its object.
class EventTriggerListener : public engine::Component,
                             public engine::IPointerClickHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IPointerUpHandler,
                             public engine::ISelectHandler,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
 public:
  static constexpr const char* kTypeName = "EventTriggerListener";
  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  using Callback = std::function<void(engine::GameObject*)>;

  // Each slot holds one callback and is empty until set, so callers that share the listener
  // overwrite each other's slots.
  Callback onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onBeginDrag, onDrag, onDragEnd;

  // Returns the listener already on go, with the callbacks set earlier, or adds one.
  static EventTriggerListener* Get(engine::GameObject* go);
  void OnPointerClick(engine::PointerEventData&) override { Run(onClick); }
  void OnPointerDown(engine::PointerEventData&) override { Run(onDown); }
  void OnPointerEnter(engine::PointerEventData&) override { Run(onEnter); }
  void OnPointerExit(engine::PointerEventData&) override { Run(onExit); }
  void OnPointerUp(engine::PointerEventData&) override { Run(onUp); }
  void OnSelect(engine::BaseEventData&) override { Run(onSelect); }
  // The event system here raises no update-selected event; kept for callers.
  void OnUpdateSelected(engine::BaseEventData&) { Run(onUpdateSelect); }
  void OnBeginDrag(engine::PointerEventData&) override { Run(onBeginDrag); }
  void OnDrag(engine::PointerEventData&) override { Run(onDrag); }
  void OnEndDrag(engine::PointerEventData&) override { Run(onDragEnd); }

 private:
  // The test is needed because calling an empty std::function throws.
  void Run(const Callback& c) {
    if (c) c(gameObject());
  }
};

}  // namespace QOR

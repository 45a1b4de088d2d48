#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace QOR {

// Passes the pointer events it receives to one target under the pointer
// (the target of a guide mask's hole), whatever lies above it.
class EventPermeate : public engine::Component,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  static constexpr const char* kTypeName = "EventPermeate";
  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }

  engine::Handle<engine::GameObject> target;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  template <class H>
  void Pass(engine::PointerEventData& eventData);
  bool passing_ = false;
};

}  // namespace QOR

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// Base of the controls a player works. A press selects it; it responds only
// while interactable and every canvas group above allows interaction.
class Selectable : public Component, public IPointerDownHandler {
 public:
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  bool interactable() const { return interactable_; }
  void set_interactable(bool v) { interactable_ = v; }
  bool IsInteractable() const;
  // Active in the hierarchy and enabled.
  bool IsActive() const { return isActiveAndEnabled(); }

  void OnPointerDown(PointerEventData& eventData) override;
  void Select();

 private:
  bool interactable_ = true;
};

// Raises onClick when clicked (pressed and released on it).
class Button : public Selectable, public IPointerClickHandler {
 public:
  const char* TypeName() const override { return "Button"; }

  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // Clicks it from code, with the same checks as a pointer click.
  void Press();
};

}  // namespace engine

#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Component::Deserialize(f, context);
  interactable_ = engine::FieldValue(f, "interactable", interactable_);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) EventSystem::current().SetSelectedGameObject(gameObject(), eventData);
}

void Selectable::Select() {
  auto& es = EventSystem::current();
  if (!es.alreadySelecting()) es.SetSelectedGameObject(gameObject());
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine

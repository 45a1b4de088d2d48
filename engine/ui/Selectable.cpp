/*
 * Works out how a control looks and whether it reacts to the pointer. No selection state is stored
 * here: currentSelectionState derives it on each call from the interactable flag, the canvas
 * groups and the event system, and CurrentLook turns it into a tint or a sprite. A left press
 * makes the object the event system's selection, which later state queries read back. Button adds
 * a click that passes through Press, whether it comes from the pointer or from code.
 */
#include "engine/ui/Selectable.h"

#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteAddress.h"

namespace engine {
namespace {

// Listed in the order of the Transition values.
constexpr std::array<std::string_view, 3> kTransitionNames = {"None", "ColorTint", "SpriteSwap"};

// Starts from the colours passed in, so a template may name just the ones it changes.
ColorBlock ReadColors(const nlohmann::json& j, ColorBlock c) {
  if (!j.is_object()) return c;
  if (j.contains("normalColor")) c.normalColor = ReadColor(j["normalColor"], c.normalColor);
  if (j.contains("highlightedColor")) c.highlightedColor = ReadColor(j["highlightedColor"], c.highlightedColor);
  if (j.contains("pressedColor")) c.pressedColor = ReadColor(j["pressedColor"], c.pressedColor);
  if (j.contains("selectedColor")) c.selectedColor = ReadColor(j["selectedColor"], c.selectedColor);
  if (j.contains("disabledColor")) c.disabledColor = ReadColor(j["disabledColor"], c.disabledColor);
  c.colorMultiplier = engine::FieldValue(j, "colorMultiplier", c.colorMultiplier);
  return c;
}

// A missing or non-string entry keeps the current sprite, but a string replaces it even when the
// load yields null.
void ReadSprite(const nlohmann::json& j, const char* key, std::shared_ptr<Sprite>& out) {
  if (auto it = j.find(key); it != j.end() && it->is_string()) out = LoadSpriteByAddress(it->get<std::string>());
}

SpriteState ReadSprites(const nlohmann::json& j, SpriteState s) {
  if (!j.is_object()) return s;
  ReadSprite(j, "highlightedSprite", s.highlightedSprite);
  ReadSprite(j, "pressedSprite", s.pressedSprite);
  ReadSprite(j, "selectedSprite", s.selectedSprite);
  ReadSprite(j, "disabledSprite", s.disabledSprite);
  return s;
}

}  // namespace

Color ColorBlock::TintOf(SelectionState state) const {
  Color c = normalColor;
  switch (state) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      c = highlightedColor;
      break;
    case SelectionState::Pressed:
      c = pressedColor;
      break;
    case SelectionState::Selected:
      c = selectedColor;
      break;
    case SelectionState::Disabled:
      c = disabledColor;
      break;
  }
  // Alpha is scaled too and nothing is clamped: a pressed 0.7843 with a multiplier of 2 gives
  // 1.5686.
  return {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
}

const std::shared_ptr<Sprite>& SpriteState::SpriteOf(SelectionState state) const {
  // Gives the returned reference something lasting to point at when there is no sprite. The other
  // results refer to this object's own members and live as long as it does.
  static const std::shared_ptr<Sprite> kNone;
  switch (state) {
    case SelectionState::Highlighted:
      return highlightedSprite;
    case SelectionState::Pressed:
      return pressedSprite;
    case SelectionState::Selected:
      return selectedSprite;
    case SelectionState::Disabled:
      return disabledSprite;
    case SelectionState::Normal:
      break;
  }
  return kNone;
}

void Selectable::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Component::Deserialize(f, context);
  interactable_ = engine::FieldValue(f, "interactable", interactable_);
  if (f.contains("transition")) {
    transition_ = ReadEnumField(f["transition"], kTransitionNames, transition_, TypeName(), "transition");
  }
  if (f.contains("colors")) colors_ = ReadColors(f["colors"], colors_);
  if (f.contains("spriteState")) sprite_state_ = ReadSprites(f["spriteState"], sprite_state_);
  // Goes through the setter so that the target counts as set, even if the path resolves to null.
  if (f.contains("targetGraphic")) set_targetGraphic(context.Resolve<Graphic>(f["targetGraphic"]));
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

// A target once set is used even when it is null. The graphic on the own object is looked up only
// while none was ever set.
Graphic* Selectable::targetGraphic() const {
  return target_graphic_set_ ? target_graphic_.Get() : GetComponent<Graphic>();
}

void Selectable::set_targetGraphic(Graphic* graphic) {
  target_graphic_ = graphic;
  target_graphic_set_ = true;
}

// The order of the checks is the priority: Disabled, Pressed, Selected, Highlighted, Normal. After
// a click with the pointer still over it, the control is both selected and hovered and reports
// Selected.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // Asked while drawing: a scene without pointer dispatch has no event system to make.
  const EventSystem* events = Engine::Current().FindService<EventSystem>();
  if (!events) return SelectionState::Normal;
  const bool inside = events->IsHovered(gameObject());
  // Needs the hover as well: a held pointer that slides off the control no longer shows it as
  // pressed.
  if (inside && events->pointerEventData().pointerPress.Get() == gameObject()) return SelectionState::Pressed;
  if (events->currentSelectedGameObject() == gameObject()) return SelectionState::Selected;
  if (inside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// The default look, a white tint and no sprite, changes nothing. It is also the result for
// Transition::None and, with a sprite swap, for the Normal state.
TransitionLook Selectable::CurrentLook() const {
  TransitionLook look;
  // A disabled component leaves its graphic as it is drawn.
  if (!isActiveAndEnabled()) return look;
  const SelectionState state = currentSelectionState();
  if (transition_ == Transition::ColorTint) look.tint = colors_.TintOf(state);
  if (transition_ == Transition::SpriteSwap) look.sprite = sprite_state_.SpriteOf(state);
  return look;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) EventSystem::current().SetSelectedGameObject(gameObject(), eventData);
}

void Selectable::Select() {
  auto& es = EventSystem::current();
  // Skipped while the event system is already changing the selection, so a call made from within
  // that change does not start another.
  if (!es.alreadySelecting()) es.SetSelectedGameObject(gameObject());
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::Press() {
  // Checked here and not in OnPointerClick, so calls from code meet the same conditions.
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine

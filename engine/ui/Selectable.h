#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/image/Sprite.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;

// How a selectable shows its state on its target graphic.
enum class Transition { None, ColorTint, SpriteSwap };

// The state a selectable shows: disabled while it does not respond, pressed
// while the pointer holds it down over it, selected after a press, highlighted
// while the pointer is over it.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The tint of each state, multiplied into the target graphic's colour.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1;

  // The state's colour times the multiplier.
  Color TintOf(SelectionState state) const;
};

// The sprite each state shows in place of the target image's; none keeps it.
struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;

  const std::shared_ptr<Sprite>& SpriteOf(SelectionState state) const;
};

// What a selectable's transition does to its target graphic now: a tint to
// multiply into its colour and, for a sprite swap, the sprite to draw.
struct TransitionLook {
  Color tint = Color::white();
  std::shared_ptr<Sprite> sprite;
};

// Base of the controls a player works. A press selects it; it responds only
// while interactable and every canvas group above allows interaction. It
// keeps no drawing code: the renderer asks it for its look.
class Selectable : public Component, public IPointerDownHandler {
 public:
  bool WantsFrameCalls() const override { return false; }
  // "transition" (None, ColorTint, SpriteSwap), "colors", "spriteState" (by
  // sprite address) and "targetGraphic" (a path; by default the graphic on
  // the selectable's own object).
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  bool interactable() const { return interactable_; }
  void set_interactable(bool v) { interactable_ = v; }
  bool IsInteractable() const;
  // Active in the hierarchy and enabled.
  bool IsActive() const { return isActiveAndEnabled(); }

  Transition transition() const { return transition_; }
  void set_transition(Transition t) { transition_ = t; }
  const ColorBlock& colors() const { return colors_; }
  void set_colors(const ColorBlock& c) { colors_ = c; }
  const SpriteState& spriteState() const { return sprite_state_; }
  void set_spriteState(SpriteState s) { sprite_state_ = std::move(s); }
  Graphic* targetGraphic() const;
  void set_targetGraphic(Graphic* graphic);

  SelectionState currentSelectionState() const;
  // The look of the current state on the target graphic.
  TransitionLook CurrentLook() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void Select();

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState sprite_state_;
  Handle<Graphic> target_graphic_;
  bool target_graphic_set_ = false;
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

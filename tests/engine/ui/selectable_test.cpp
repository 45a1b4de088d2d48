#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "engine/input/InputInjector.h"

namespace engine::testing {
namespace {

constexpr Vector2 kOn{540, 960};
constexpr Vector2 kOff{100, 100};      // over another image
constexpr Vector2 kEmpty{1000, 1800};  // over nothing

class SelectableTest : public UiTest {
 protected:
  SelectableTest() { MakeButton(); }
  void MakeButton() {
    canvas_ = MakeCanvas("Canvas");
    image_ = MakeImage("Button", canvas_->transform(), {200, 200});
    button_ = image_->gameObject()->AddComponent<Button>();
    MakeImage("Elsewhere", canvas_->transform(), {100, 100}, kOff - kOn);
  }
  Canvas* canvas_;
  Image* image_;
  Button* button_;
};

TEST_F(SelectableTest, TheStateFollowsThePointerAndWhetherItResponds) {
  struct Case {
    const char* label;
    std::function<void(Button*, Engine&)> act;
    SelectionState expected;
  };
  const Case cases[] = {
      {"untouched", [](Button*, Engine&) {}, SelectionState::Normal},
      {"the pointer over it", [](Button*, Engine&) { InputInjector::PointerMove(kOn); }, SelectionState::Highlighted},
      {"held down on it", [](Button*, Engine&) { InputInjector::PointerDown(kOn); }, SelectionState::Pressed},
      {"held down, then dragged off",
       [](Button*, Engine& e) {
         InputInjector::PointerDown(kOn);
         e.StepFrames(1);
         InputInjector::PointerMove(kOff);
       },
       SelectionState::Selected},
      {"clicked", [](Button*, Engine&) { InputInjector::Tap(kOn); }, SelectionState::Selected},
      {"clicked, then a press elsewhere",
       [](Button*, Engine& e) {
         InputInjector::Tap(kOn);
         e.StepFrames(2);
         InputInjector::Tap(kOff);
       },
       SelectionState::Normal},
      {"not interactable, held down",
       [](Button* b, Engine&) {
         b->set_interactable(false);
         InputInjector::PointerDown(kOn);
       },
       SelectionState::Disabled},
      {"a group above not interactable",
       [](Button* b, Engine&) {
         b->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->set_interactable(false);
       },
       SelectionState::Disabled},
  };
  for (const auto& c : cases) {
    // The pointer leaves what the last case did: over nothing, nothing selected.
    InputInjector::Tap(kEmpty);
    engine_.StepFrames(2);
    DestroyImmediate(canvas_->gameObject());
    MakeButton();
    c.act(button_, engine_);
    engine_.StepFrames(2);
    EXPECT_EQ(button_->currentSelectionState(), c.expected) << c.label;
  }
}

TEST_F(SelectableTest, TheLookIsTheStatesColourOrSprite) {
  ColorBlock colors;
  colors.disabledColor = {1, 0, 0, 1};
  colors.colorMultiplier = 0.5f;
  button_->set_colors(colors);
  button_->set_interactable(false);
  EXPECT_EQ(button_->CurrentLook().tint, (Color{0.5f, 0, 0, 0.5f}));
  EXPECT_EQ(button_->CurrentLook().sprite, nullptr);

  SpriteState sprites;
  sprites.disabledSprite = Sprite::Create(std::make_shared<Texture2D>(4, 4), {0, 0, 4, 4});
  button_->set_spriteState(sprites);
  button_->set_transition(Transition::SpriteSwap);
  EXPECT_EQ(button_->CurrentLook().sprite, sprites.disabledSprite);
  EXPECT_EQ(button_->CurrentLook().tint, Color::white());
  button_->set_interactable(true);
  EXPECT_EQ(button_->CurrentLook().sprite, nullptr) << "the normal state keeps the image's own sprite";

  button_->set_interactable(false);
  button_->set_enabled(false);
  EXPECT_EQ(button_->CurrentLook().sprite, nullptr) << "a disabled component changes nothing";
}

TEST_F(SelectableTest, TheTargetGraphicIsItsOwnUnlessOneIsNamed) {
  EXPECT_EQ(button_->targetGraphic(), image_);
  Image* face = MakeImage("Face", button_->transform(), {50, 50});
  button_->set_targetGraphic(face);
  EXPECT_EQ(button_->targetGraphic(), face);
  button_->set_targetGraphic(nullptr);
  EXPECT_EQ(button_->targetGraphic(), nullptr) << "named none: it tints nothing";
}

}  // namespace
}  // namespace engine::testing

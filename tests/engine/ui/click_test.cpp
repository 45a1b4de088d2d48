/*
 * Drives the UI with injected pointer input and checks what buttons, toggles, pointer handlers and
 * a scroll rect make of it. Each test queues input through InputInjector and then steps the
 * engine, which is when the events are delivered. Points are in screen pixels with y growing
 * upwards, while layouts are offsets from the canvas centre, so expected positions come from
 * adding the two.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace engine::testing {
namespace {

// The middle of the default 1080x1920 screen, where a centred rect with no offset lies.
constexpr Vector2 kCentre{540, 960};

// Puts one 200x200 button in the middle of a canvas, covering x 440 to 640 and y 860 to 1060, and
// counts its clicks in clicks_.
class ClickTest : public UiTest {
 protected:
  ClickTest() {
    canvas_ = MakeCanvas("Canvas");
    Image* image = MakeImage("Button", canvas_->transform(), {200, 200});
    button_ = image->gameObject()->AddComponent<Button>();
    button_->onClick.Add([this] { ++clicks_; });
  }
  Canvas* canvas_;
  Button* button_;
  int clicks_ = 0;
};

TEST_F(ClickTest, TapReachesEveryListener) {
  LogCapture log;
  int second = 0;
  // The throwing listener sits between two counting ones, so both counts reaching 1 shows that the
  // exception is contained whichever way the list is walked.
  button_->onClick.Add([] { throw std::runtime_error("listener failed"); });
  button_->onClick.Add([&] { ++second; });

  // A tap takes two frames: the press arrives in the first and the release in the second. Tests
  // that tap therefore step two frames before they look at the result.
  InputInjector::Tap(kCentre);
  engine_.StepFrames(1);
  EXPECT_EQ(clicks_, 0) << "a click needs the release";
  engine_.StepFrames(1);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(second, 1) << "a throwing listener does not stop the others";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "listener failed"));
  engine_.StepFrames(3);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ClickTest, NoClickUnlessPressAndReleaseLandOnTheButton) {
  InputInjector::PointerDown(kCentre);
  engine_.StepFrames(1);
  InputInjector::PointerUp({100, 100});
  engine_.StepFrames(1);
  EXPECT_EQ(clicks_, 0) << "released elsewhere";

  InputInjector::PointerDown({100, 100});
  engine_.StepFrames(1);
  InputInjector::PointerUp(kCentre);
  engine_.StepFrames(1);
  EXPECT_EQ(clicks_, 0) << "pressed elsewhere";
}

TEST_F(ClickTest, ClickOnAChildBubblesToTheButton) {
  // The label covers the button's centre and is itself a raycast target, so it takes the hit. It
  // has no click handler, and the click passes up to its parent.
  MakeImage("Label", button_->transform(), {80, 40});
  InputInjector::Tap(kCentre);
  engine_.StepFrames(2);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ClickTest, NoClickWhenTheButtonCannotRespond) {
  struct Case {
    const char* label;
    std::function<void(Button*)> block;
  };
  const Case cases[] = {
      {"not interactable", [](Button* b) { b->set_interactable(false); }},
      {"group not interactable",
       [](Button* b) { b->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->set_interactable(false); }},
      {"covered by a panel",
       [](Button* b) { MakeRect("Panel", b->transform()->parent(), kStretch)->gameObject()->AddComponent<Image>(); }},
  };
  // Each case builds its own canvas with sorting order 1, in front of the fixture's canvas at 0.
  // Even a button that cannot respond still catches the pointer, so the count behind it must stay
  // at 0 too.
  for (const auto& c : cases) {
    Canvas* canvas = MakeCanvas("Front", 1);
    Button* button = MakeImage("Front", canvas->transform(), {200, 200})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    c.block(button);
    InputInjector::Tap(kCentre);
    engine_.StepFrames(2);
    EXPECT_EQ(clicks, 0) << c.label;
    EXPECT_EQ(clicks_, 0) << c.label << ": the front canvas shields the button behind";
    // Removed at once, so that the next case does not meet this canvas and no listener is left
    // referring to this round's clicks.
    DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(ClickTest, PointerListenersSeeEnterDownUpClickExit) {
  std::vector<std::string> journal;
  auto* recorder =
      MakeImage("Spot", canvas_->transform(), {100, 100}, {0, 400})->gameObject()->AddComponent<PointerRecorder>();
  recorder->journal = &journal;

  // The spot is 400 above the centre, at y = 960 + 400 = 1360. The later move to y = 100 leaves it
  // and causes the exit.
  InputInjector::Tap({540, 1360});
  engine_.StepFrames(2);
  InputInjector::PointerMove({540, 100});
  engine_.StepFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Spot:enter", "Spot:down", "Spot:up", "Spot:click", "Spot:exit"}));
}

TEST_F(ClickTest, PressSelectsTheButton) {
  InputInjector::Tap(kCentre);
  engine_.StepFrames(2);
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), button_->gameObject());
  // This point has no graphic under it, so the tap clears the selection instead of moving it.
  InputInjector::Tap({100, 100});
  engine_.StepFrames(2);
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
}

TEST_F(ClickTest, TapsFlipTogglesAndTheGroupKeepsOneOn) {
  auto* group = canvas_->gameObject()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Toggle" + std::to_string(i);
    auto* t = MakeImage(name, canvas_->transform(), {100, 100}, {-300.0f + 300.0f * i, -600})
                  ->gameObject()
                  ->AddComponent<Toggle>();
    // The state is set before the toggle joins the group and before the listener is added. The
    // group thus starts with just Toggle0 on, and the setup leaves nothing in changes.
    t->SetIsOnWithoutNotify(i == 0);
    t->set_group(group);
    t->onValueChanged.Add([&changes, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
    toggles.push_back(t);
  }
  // Turns a toggle's offset from the centre into a screen point: index 2 gives x = 540 - 300 + 600
  // = 840 and y = 360.
  auto screen_of = [](int i) { return Vector2{540.0f - 300.0f + 300.0f * i, 960.0f - 600.0f}; };

  InputInjector::Tap(screen_of(2));
  engine_.StepFrames(2);
  // The order matters: the old toggle reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"Toggle0 off", "Toggle2 on"}));
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());

  changes.clear();
  InputInjector::Tap(screen_of(2));
  engine_.StepFrames(2);
  EXPECT_TRUE(toggles[2]->isOn()) << "the last one on stays on";
  EXPECT_TRUE(changes.empty());

  group->set_allowSwitchOff(true);
  InputInjector::Tap(screen_of(2));
  engine_.StepFrames(2);
  EXPECT_FALSE(toggles[2]->isOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"Toggle2 off"}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ClickTest, DraggingAScrollRectMovesItsContentAndCancelsTheClick) {
  // A 400x400 viewport over a 400x1000 list; the button sits in the list.
  RectTransform* view = MakeRect("View", canvas_->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->set_horizontal(false);
  // Pinned to the top edge of the view, with the pivot at its own top. The width follows the view
  // and the height is 1000, which leaves 1000 - 400 = 600 units to scroll.
  RectTransform* content = MakeRect("Content", view, {{0, 1}, {1, 1}, {0, 1000}, {0, 0}, {0.5f, 1}});
  scroll->set_content(content);
  int item_clicks = 0;
  auto* item = MakeImage("Item", content, {100, 100}, {0, -100})->gameObject()->AddComponent<Button>();
  item->onClick.Add([&] { ++item_clicks; });
  std::vector<Vector2> values;
  scroll->onValueChanged.Add([&](Vector2 v) { values.push_back(v); });
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";

  // The view's top edge is at 960 + 200, and the item's centre lies 100 below it.
  const Vector2 on_item{540, 960 + 200 - 100};
  InputInjector::PointerDown(on_item);
  engine_.StepFrames(1);
  // The drag begins past the threshold and moves the content from there on.
  InputInjector::PointerMove({on_item.x, on_item.y + 20});
  engine_.StepFrames(1);
  // The first move of 20 only starts the drag, so the content travels 320 - 20 = 300.
  InputInjector::PointerMove({on_item.x + 40, on_item.y + 320});
  engine_.StepFrames(1);
  InputInjector::PointerUp();
  engine_.StepFrames(1);

  // The content has carried the item along to a centre of y = 1360, so the release at (580, 1380)
  // is still over it. It is the drag that cancels the click, not a miss.
  EXPECT_EQ(item_clicks, 0);
  EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f) << "horizontal scrolling is off";
  // The position runs from 1 at the top to 0 at the bottom: 1 - 300 / 600 = 0.5.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back().y, 0.5f, 1e-4f);

  // Dragging past the end stops at the end.
  InputInjector::PointerDown(kCentre);
  engine_.StepFrames(1);
  InputInjector::PointerMove({540, 960 + 20});
  engine_.StepFrames(1);
  InputInjector::PointerMove({540, 960 + 2000});
  engine_.StepFrames(1);
  InputInjector::PointerUp();
  engine_.StepFrames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  // 600 is the whole scroll range, however far the pointer went.
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);

  scroll->set_verticalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks how ZEMORA_PrefabBinder finds a view's children by name and wires buttons, toggles and
 * texts. The fixture builds a view from JSON and calls Init(), which moves the template's items
 * into the lookup. The tests then compare results and exact log lines, since a failed call answers
 * with null and, in some cases, an error. The Init() test stands outside the fixture because it
 * has to see the items before they are taken.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/startup/SystemTypes.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace zemora {
namespace {

using nlohmann::json;

// A direct child of the view with a single component, named so that an Item can refer to it.
json Child(const std::string& name, const std::string& type) {
  return {{"name", name}, {"rect", json::object()}, {"components", {{{"type", type}}}}};
}

// Without a component the entry is the bare path and stands for the game object itself, as with
// "Panel". With one it becomes a ref and component pair, which stands for that component on the
// child.
json Item(const std::string& name, const std::string& path, const std::string& component = "") {
  json obj = component.empty() ? json(path) : json{{"ref", path}, {"component", component}};
  return {{"name", name}, {"obj", obj}};
}

class PrefabBinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSystemTypes();
    // The last item uses the name Button_Play again, this time for an image. The lookups below
    // still expect the button, so every fixture test also relies on the first entry winning.
    json t = {{"name", "View"},
              {"rect", json::object()},
              {"components",
               {{{"type", "ZEMORA_PrefabBinder"},
                 {"items",
                  {Item("Button_Play", "Button_Play", "Button"), Item("Image_Fill", "Image_Fill", "Image"),
                   Item("TMP_Label", "TMP_Label", "TextMeshProUGUI"), Item("Toggle_Music", "Toggle_Music", "Toggle"),
                   Item("Panel", "Panel"), Item("Button_Play", "Image_Fill", "Image")}}}}},
              {"children",
               {Child("Button_Play", "Button"), Child("Image_Fill", "Image"), Child("TMP_Label", "TextMeshProUGUI"),
                Child("Toggle_Music", "Toggle"), Child("Panel", "CanvasGroup")}}};
    view = engine::Instantiate(*engine::Template::FromJson("View", t));
    binder = view->GetComponent<ZEMORA_PrefabBinder>();
    ASSERT_NE(binder, nullptr);
    // Must come before any lookup. The repeated name is logged here, before the tests open their
    // captures, so it does not turn up in their expected lines.
    binder->Init();
  }

  engine::Engine e;
  engine::GameObject* view = nullptr;
  ZEMORA_PrefabBinder* binder = nullptr;
};

TEST_F(PrefabBinderTest, LookupsReturnTheTypedObjectOrNullAndLogOnlyAWrongType) {
  // The lookup returns the common base Object, so that buttons, texts and plain game objects fit
  // in one table.
  struct Case {
    const char* label;
    std::function<engine::Object*()> lookup;
    bool found;
    std::vector<std::string> logged;
  };
  // Only a bound name asked for with the wrong type is logged. An empty or unbound name gives null
  // in silence, which lets callers probe for optional children.
  std::vector<Case> cases = {
      {"empty name", [&] { return binder->GetObj<engine::Button>(""); }, false, {}},
      {"unbound name", [&] { return binder->GetObj<engine::Button>("Button_Missing"); }, false, {}},
      {"wrong type",
       [&] { return binder->GetObj<engine::Button>("Image_Fill"); },
       false,
       {"PrefabBinder GetObj name = Image_Fill"}},
      {"button", [&] { return binder->GetObj<engine::Button>("Button_Play"); }, true, {}},
      {"text under its second name", [&] { return binder->GetObj<engine::Text>("TMP_Label"); }, true, {}},
      {"plain object", [&] { return binder->GetObj<engine::GameObject>("Panel"); }, true, {}},
      {"untyped", [&] { return binder->GetObj("Toggle_Music"); }, true, {}},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so the comparison sees the lines of this one lookup and no
    // others.
    engine::LogCapture log;
    engine::Object* got = c.lookup();
    EXPECT_EQ(got != nullptr, c.found) << c.label;
    EXPECT_EQ(log.Texts(), c.logged) << c.label;
  }
}

TEST_F(PrefabBinderTest, SettersLogTheirErrorForAMissingOrWronglyTypedChild) {
  struct Case {
    const char* label;
    std::function<engine::Object*()> set;
    std::vector<std::string> logged;
  };
  // The setters look up through GetObj, so a wrong type logs two lines in this order: the lookup's
  // own, then the setter's. A name that is not bound logs the setter's line alone.
  std::vector<Case> cases = {
      {"unbound button",
       [&] { return binder->SetButton("Button_Missing", [] {}); },
       {"PrefabSlot SetButton Error, obj is null: Button_Missing"}},
      {"image asked for as a button",
       [&] { return binder->SetButton("Image_Fill", [] {}); },
       {"PrefabBinder GetObj name = Image_Fill", "PrefabSlot SetButton Error, obj is null: Image_Fill"}},
      {"unbound toggle",
       [&] { return binder->SetToggle("Toggle_Missing", [](bool) {}); },
       {"PrefabSlot SetToggle Error, obj is null: Toggle_Missing"}},
      {"unbound text",
       [&] { return binder->SetText("TMP_Missing", "x"); },
       {"PrefabSlot SetText Error, obj is null: TMP_Missing"}},
      {"empty name", [&] { return binder->SetText("", "x"); }, {"PrefabSlot SetText Error, obj is null: "}},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    // The setter has to run before the log is read; the null result shows that nothing was wired.
    EXPECT_EQ(c.set(), nullptr) << c.label;
    EXPECT_EQ(log.Texts(), c.logged) << c.label;
  }
}

TEST_F(PrefabBinderTest, SettersWireTheBoundControls) {
  int clicks = 0;
  std::vector<bool> values;
  engine::Button* button = binder->SetButton("Button_Play", [&] { ++clicks; });
  engine::Toggle* toggle = binder->SetToggle("Toggle_Music", [&](bool on) { values.push_back(on); });
  engine::Text* label = binder->SetText("TMP_Label", "Hello");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(toggle, nullptr);
  ASSERT_NE(label, nullptr);

  button->Press();
  // The callback receives the new state. Exactly two values are expected, so wiring the toggle
  // must not call it by itself.
  toggle->set_isOn(false);
  toggle->set_isOn(true);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
  EXPECT_EQ(label->text(), "Hello");
}

TEST_F(PrefabBinderTest, ADestroyedChildCountsAsMissing) {
  auto* button = binder->GetObj<engine::Button>("Button_Play");
  ASSERT_NE(button, nullptr);
  // Destroys the whole child, not just its button, and steps a frame so that the destruction has
  // gone through before the lookups.
  engine::Destroy(button->gameObject());
  e.StepFrames(1);

  engine::LogCapture log;
  int clicks = 0;
  EXPECT_EQ(binder->GetObj("Button_Play"), nullptr);
  EXPECT_EQ(binder->SetButton("Button_Play", [&] { ++clicks; }), nullptr);
  // One line for two calls: the plain lookup stays silent, and the destroyed button is reported as
  // missing, not as a wrong type.
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"PrefabSlot SetButton Error, obj is null: Button_Play"});
}

TEST(PrefabBinderInitTest, InitEmptiesTheItemsKeepsTheFirstOfARepeatedNameAndLogsIt) {
  RegisterSystemTypes();
  engine::Engine e;
  // Both items share a name but point at different children, so the name of the object found tells
  // which entry was kept.
  json t = {{"name", "View"},
            {"components",
             {{{"type", "ZEMORA_PrefabBinder"},
               {"items", {Item("Button_Play", "A", "Button"), Item("Button_Play", "B", "Button")}}}}},
            {"children", {Child("A", "Button"), Child("B", "Button")}}};
  auto* view = engine::Instantiate(*engine::Template::FromJson("View", t));
  auto* binder = view->GetComponent<ZEMORA_PrefabBinder>();
  // Instantiate fills the items and leaves them in place; only Init() consumes them.
  ASSERT_EQ(binder->items.size(), 2u);

  // Opened before Init(), since that is when the repeated name is reported.
  engine::LogCapture log;
  binder->Init();
  EXPECT_TRUE(binder->items.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Button_Play"));
  auto* found = binder->GetObj<engine::Button>("Button_Play");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->gameObject()->name(), "A");
}

}  // namespace
}  // namespace zemora

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

using InputFieldTest = UiTest;

TEST_F(InputFieldTest, TextIsFilteredCutAndShown) {
  struct Case {
    InputField::ContentType type;
    int limit;
    std::string given, kept;
  };
  const Case cases[] = {
      {InputField::ContentType::Standard, 0, "pay me 5$", "pay me 5$"},
      {InputField::ContentType::Standard, 4, "héllo", "héll"},
      {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
      {InputField::ContentType::DecimalNumber, 0, "1.5.0x", "1.50"},
      {InputField::ContentType::Alphanumeric, 0, "ab_c 9!", "abc9"},
      {InputField::ContentType::Pin, 4, "12-3456", "1234"},
  };
  for (const auto& c : cases) {
    auto* field = GameObject::Create("Field")->AddComponent<InputField>();
    field->set_contentType(c.type);
    field->set_characterLimit(c.limit);
    field->set_text(c.given);
    EXPECT_EQ(field->text(), c.kept) << c.given;
  }

  auto* label = MakeRect("Label", nullptr)->gameObject()->AddComponent<Text>();
  auto* secret = GameObject::Create("Secret")->AddComponent<InputField>();
  secret->set_textComponent(label);
  secret->set_contentType(InputField::ContentType::Password);
  secret->set_text("pässword");
  EXPECT_EQ(label->text(), "********");
}

TEST_F(InputFieldTest, EditingRaisesValueChangedThenEndEditWhenFocusLeaves) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* field = MakeImage("Account", canvas->transform(), {600, 100})->gameObject()->AddComponent<InputField>();
  std::vector<std::string> events;
  field->onValueChanged.Add([&](const std::string& t) { events.push_back("changed " + t); });
  field->onEndEdit.Add([&](const std::string& t) { events.push_back("end " + t); });

  InputInjector::Tap({540, 960});
  engine_.StepFrames(2);
  EXPECT_TRUE(field->isFocused());
  field->set_text("user@example.com");
  field->SetTextWithoutNotify("user@example.org");
  InputInjector::Tap({540, 100});
  engine_.StepFrames(2);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(events, (std::vector<std::string>{"changed user@example.com", "end user@example.org"}));
}

}  // namespace
}  // namespace engine::testing

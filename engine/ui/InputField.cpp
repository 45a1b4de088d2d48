/*
 * Holds the text of an entry field, filters it and tells listeners about edits. Text set through
 * the setters passes through SetText, which validates it, stores it, shows it and then raises
 * onValueChanged if asked to. Focus is a single flag: a left click or selection sets it, and
 * deselecting or disabling clears it and raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <array>
#include <string_view>

#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The position of a name is its ContentType value, and a template may give either one, so the
// order must match the enum.
constexpr std::array<std::string_view, 10> kContentTypes = {
    "Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric",
    "Name",     "EmailAddress",  "Password",      "Pin",           "Custom"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Byte length of the first `limit` UTF-8 characters.
std::size_t Utf8Prefix(const std::string& s, int limit) {
  std::size_t i = 0;
  for (int n = 0; n < limit && i < s.size(); ++n) {
    // Steps over a lead byte, then over its continuation bytes (10xxxxxx), so a character is not
    // split. A two-byte character followed by "1" gives 2 for limit 1.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

}  // namespace

void InputField::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Selectable::Deserialize(f, context);
  character_limit_ = engine::FieldValue(f, "characterLimit", character_limit_);
  if (f.contains("contentType")) {
    const auto& j = f["contentType"];
    bool known = false;
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < static_cast<int>(kContentTypes.size())) {
      content_type_ = static_cast<ContentType>(j.get<int>());
      known = true;
    } else if (j.is_string()) {
      for (std::size_t i = 0; i < kContentTypes.size() && !known; ++i) {
        if (kContentTypes[i] == j.get<std::string>()) {
          content_type_ = static_cast<ContentType>(i);
          known = true;
        }
      }
    }
    if (!known) Log::Warning("InputField: unknown content type " + j.dump());
  }
  if (f.contains("textComponent")) text_component_ = context.Resolve<Text>(f["textComponent"]);
  // Read after the limit and the content type because Validate uses both. No event is raised.
  if (f.contains("text") && f["text"].is_string()) text_ = Validate(f["text"].get<std::string>());
}

void InputField::set_characterLimit(int limit) {
  character_limit_ = limit;
  // Filters the text already held under the new limit, without onValueChanged.
  SetText(text_, false);
}

void InputField::set_contentType(ContentType type) {
  content_type_ = type;
  SetText(text_, false);
}

void InputField::set_textComponent(Text* text) {
  text_component_ = text;
  ShowText();
}

std::string InputField::Validate(const std::string& value) const {
  std::string out;
  switch (content_type_) {
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber: {
      bool has_point = false;
      for (char c : value) {
        // A minus counts only while nothing has been kept, and only the first point passes. As a
        // decimal, "1-2.3.4" becomes "12.34"; as an integer, "-1.5" becomes "-15".
        const bool sign = c == '-' && out.empty();
        const bool point = c == '.' && content_type_ == ContentType::DecimalNumber && !has_point;
        if (IsDigit(c) || sign || point) out.push_back(c);
        has_point = has_point || point;
      }
      break;
    }
    case ContentType::Pin:
      for (char c : value) {
        if (IsDigit(c)) out.push_back(c);
      }
      break;
    case ContentType::Alphanumeric:
      for (char c : value) {
        // Both tests are ASCII only, so accented letters are dropped with all their bytes.
        if (IsDigit(c) || IsAsciiLetter(c)) out.push_back(c);
      }
      break;
    default:
      out = value;
  }
  // Cut after filtering, so rejected characters don't use up the limit: a Pin of "a1b2" with limit
  // 2 gives "12".
  if (character_limit_ > 0) out.resize(Utf8Prefix(out, character_limit_));
  return out;
}

void InputField::SetText(const std::string& value, bool notify) {
  std::string validated = Validate(value);
  // Input that differs only by rejected characters ends here, with no event.
  if (validated == text_) return;
  text_ = std::move(validated);
  ShowText();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
  Text* t = text_component_.Get();
  if (!t) return;
  if (content_type_ != ContentType::Password) {
    t->set_text(text_);
    return;
  }
  std::size_t characters = 0;
  // Counts the bytes that start a character, to show one asterisk per character rather than per
  // byte.
  for (char c : text_) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  t->set_text(std::string(characters, '*'));
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again doesn't raise
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& /*eventData*/) { ActivateInputField(); }
void InputField::OnDeselect(BaseEventData& /*eventData*/) { DeactivateInputField(); }
void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace engine

#pragma once
#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A one-line text entry. A new text raises onValueChanged; the end of an edit
// (focus lost) raises onEndEdit. The text is filtered by the content type and
// cut to characterLimit characters.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
 public:
  enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin,
    Custom
  };

  const char* TypeName() const override { return "InputField"; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void set_text(const std::string& value) { SetText(value, true); }
  void SetTextWithoutNotify(const std::string& value) { SetText(value, false); }
  // 0: no limit. Counts UTF-8 characters, not bytes.
  int characterLimit() const { return character_limit_; }
  void set_characterLimit(int limit);
  ContentType contentType() const { return content_type_; }
  void set_contentType(ContentType type);
  // The text component that shows the text, kept in step with it.
  Text* textComponent() const { return text_component_.Get(); }
  void set_textComponent(Text* text);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends editing: onEndEdit with the text, if it was being edited.
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnDisable() override;

 private:
  void SetText(const std::string& value, bool notify);
  std::string Validate(const std::string& value) const;
  void ShowText();

  std::string text_;
  int character_limit_ = 0;
  ContentType content_type_ = ContentType::Standard;
  Handle<Text> text_component_;
  bool focused_ = false;
};

}  // namespace engine

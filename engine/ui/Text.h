#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A text over the rect. The text is kept verbatim, rich-text tags such as
// "<sprite=0>" included; laying out glyphs is the renderer's work, so it
// adds no geometry of its own. Templates name it "Text" or "TextMeshProUGUI".
class Text : public Graphic {
 public:
  const char* TypeName() const override { return "Text"; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  float fontSize() const { return font_size_; }
  void set_fontSize(float size);
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor a);

  // Accepts both naming schemes ("MiddleCenter", "Center", "TopLeft", ...).
  static bool ParseAlignment(const std::string& name, TextAnchor& out);

 protected:
  void OnPopulateMesh(VertexHelper& vh) const override;

 private:
  std::string text_;
  float font_size_ = 36;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine

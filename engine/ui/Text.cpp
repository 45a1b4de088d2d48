/*
 * Holds a text's string, size and alignment and reads them from templates. The setters mark the
 * vertices dirty so that a change gets picked up, while Deserialize writes the fields directly.
 */
#include "engine/ui/Text.h"

#include <unordered_map>

#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"

namespace engine {

// Several names share one anchor: "MiddleLeft", "Left" and "MidlineLeft" all give MiddleLeft.
// Matching is case-sensitive, and an unknown name leaves out unchanged.
bool Text::ParseAlignment(const std::string& name, TextAnchor& out) {
  using A = TextAnchor;
  static const std::unordered_map<std::string, A> kNames = {
      {"UpperLeft", A::UpperLeft},    {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
      {"MiddleLeft", A::MiddleLeft},  {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
      {"LowerLeft", A::LowerLeft},    {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight},
      {"TopLeft", A::UpperLeft},      {"Top", A::UpperCenter},           {"TopRight", A::UpperRight},
      {"Left", A::MiddleLeft},        {"Center", A::MiddleCenter},       {"Right", A::MiddleRight},
      {"MidlineLeft", A::MiddleLeft}, {"Midline", A::MiddleCenter},      {"MidlineRight", A::MiddleRight},
      {"BottomLeft", A::LowerLeft},   {"Bottom", A::LowerCenter},        {"BottomRight", A::LowerRight},
  };
  auto it = kNames.find(name);
  if (it == kNames.end()) return false;
  out = it->second;
  return true;
}

void Text::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Graphic::Deserialize(f, context);
  if (f.contains("text") && f["text"].is_string()) text_ = f["text"].get<std::string>();
  font_size_ = engine::FieldValue(f, "fontSize", font_size_);
  if (f.contains("alignment")) {
    const auto& a = f["alignment"];
    // Numbers follow the declaration order of TextAnchor, so 4 is MiddleCenter. A number outside 0
    // to 8 falls through to the warning and keeps the current alignment.
    if (a.is_number_integer() && a.get<int>() >= 0 && a.get<int>() <= 8) {
      alignment_ = static_cast<TextAnchor>(a.get<int>());
    } else if (!a.is_string() || !ParseAlignment(a.get<std::string>(), alignment_)) {
      Log::Warning("Text: unknown alignment " + a.dump());
    }
  }
}

void Text::set_text(std::string text) {
  // Setting the same text again costs no rebuild.
  if (text_ == text) return;
  text_ = std::move(text);
  SetVerticesDirty();
}

void Text::set_fontSize(float size) {
  font_size_ = size;
  SetVerticesDirty();
}

void Text::set_alignment(TextAnchor a) {
  alignment_ = a;
  SetVerticesDirty();
}

// Left empty on purpose, as the renderer lays out the glyphs.
void Text::OnPopulateMesh(VertexHelper& /*vh*/) const {}

}  // namespace engine

#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One stretch of a rich text with one look. A run either holds text or
// stands for an inline sprite (sprite >= 0, text empty); "\n" in a run's text
// breaks the line.
struct TextRun {
  std::string text;
  Color color = Color::white();
  bool bold = false;
  float sizeScale = 1;  // of the text's own font size
  int sprite = -1;
};

// Splits a text at the rich-text tags the templates use: <color=#RRGGBB[AA]>
// or a colour name, </color>, <b>, </b>, <size=N> (pixels) or <size=N%>,
// </size>, <sprite=N> and <br>. Unknown tags are dropped; a '<' that starts
// no tag stays as text. Nested tags close innermost first.
std::vector<TextRun> ParseRichText(const std::string& text, Color baseColor, float baseSize);

}  // namespace engine

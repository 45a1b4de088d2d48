/*
 * Parses small marked-up strings and compares the resulting runs, field by field, with a table. A
 * tag that changes style starts a new run, while a line break joins the text of the current one.
 * Unknown tags and a stray closing tag vanish, but a lone "<" stays as text.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

namespace engine {
namespace {

struct Expected {
  std::string text;
  Color color;
  bool bold;
  float sizeScale;
  // -1 marks a text run; a sprite run carries its index and an empty text.
  int sprite;
};

TEST(RichTextTest, SplitsAtTheTagsTheTemplatesUse) {
  const Color white{1, 1, 1, 1};
  const Color green{0, 1, 0, 1};
  struct Case {
    std::string source;
    std::vector<Expected> runs;
  };
  const std::vector<Case> cases = {
      {"plain", {{"plain", white, false, 1, -1}}},
      {"a <color=#00FF00>b</color> c",
       {{"a ", white, false, 1, -1}, {"b", green, false, 1, -1}, {" c", white, false, 1, -1}}},
      {"<b>x</b>y", {{"x", white, true, 1, -1}, {"y", white, false, 1, -1}}},
      {"<size=50%>s</size><size=72>L</size>", {{"s", white, false, 0.5f, -1}, {"L", white, false, 2, -1}}},
      {"<sprite=0>12", {{"", white, false, 1, 0}, {"12", white, false, 1, -1}}},
      {"one<br>two", {{"one\ntwo", white, false, 1, -1}}},
      {"<wave>odd</wave>", {{"odd", white, false, 1, -1}}},
      {"1 < 2", {{"1 < 2", white, false, 1, -1}}},
      {"</color>stray", {{"stray", white, false, 1, -1}}},
  };
  for (const auto& c : cases) {
    // The 36 is the base size: "<size=72>" gives 72 / 36 = 2, while "50%" gives 0.5 directly.
    const auto runs = ParseRichText(c.source, white, 36);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.source;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.source;
      EXPECT_EQ(runs[i].color, c.runs[i].color) << c.source;
      EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.source;
      EXPECT_FLOAT_EQ(runs[i].sizeScale, c.runs[i].sizeScale) << c.source;
      EXPECT_EQ(runs[i].sprite, c.runs[i].sprite) << c.source;
    }
  }
}

}  // namespace
}  // namespace engine

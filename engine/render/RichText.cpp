/*
 * Turns a marked-up string into a flat list of styled runs in a single left-to-right pass.
 * ParseRichText cuts the text at angle brackets and feeds plain stretches to Append and tag bodies
 * to ApplyTag, in source order, since a tag affects only what is appended after it. Parser keeps a
 * stack of styles whose top colours new text, and Take moves the runs out at the end, so it is
 * called last.
 */
#include "engine/render/RichText.h"

#include <charconv>
#include <unordered_map>

namespace engine {
namespace {

// Two digits make one channel: "FF8000" gives 1, about 0.502 and 0, and alpha stays 1 unless a
// fourth pair is present. out is written only on success.
bool ParseHexColor(std::string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    unsigned v = 0;
    auto [ptr, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, v, 16);
    // The end pointer must be checked too: for "1g" from_chars succeeds with 1 and merely stops
    // early.
    if (ec != std::errc() || ptr != hex.data() + 2 * i + 2) return false;
    channels[i] = static_cast<float>(v) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool ParseColorValue(std::string_view v, Color& out) {
  // A leading quote drops the last character as well, so "'red'" becomes "red"; a lone quote
  // becomes empty.
  if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
  if (!v.empty() && v.front() == '#') return ParseHexColor(v.substr(1), out);
  static const std::unordered_map<std::string_view, Color> kNames = {
      {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
      {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},      {"yellow", {1, 1, 0, 1}},
      {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
  };
  auto it = kNames.find(v);
  if (it == kNames.end()) return false;
  out = it->second;
  return true;
}

// The whole view must be consumed, so "12px" fails, as do an empty value and a leading space or
// plus.
bool ParseNumber(std::string_view v, float& out) {
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && ptr == v.data() + v.size();
}

struct Style {
  Color color;
  bool bold = false;
  float sizeScale = 1;
};

class Parser {
 public:
  // The base style sits at the bottom of the stack and is never popped, which keeps stack_.back()
  // valid.
  Parser(Color base, float baseSize) : base_size_(baseSize) { stack_.push_back({base}); }

  // Applies the tag between '<' and '>'; false when it is no tag we know.
  bool ApplyTag(std::string_view tag) {
    // A copy, because Push may reallocate the stack and leave a reference dangling.
    const Style current = stack_.back();
    if (tag == "b") return Push({current.color, true, current.sizeScale});
    if (tag == "br") {
      Append("\n");
      return true;
    }
    if (tag == "/b" || tag == "/color" || tag == "/size") {
      // Whichever closing name arrives, the top style goes; a surplus closing tag changes nothing.
      if (stack_.size() > 1) stack_.pop_back();
      return true;
    }
    const auto eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = tag.substr(0, eq), value = tag.substr(eq + 1);
    if (name == "color") {
      Color c;
      return ParseColorValue(value, c) && Push({c, current.bold, current.sizeScale});
    }
    if (name == "size") return ApplySize(value, current);
    if (name == "sprite") {
      float index = 0;
      if (!ParseNumber(value, index) || index < 0) return false;
      TextRun run;
      run.color = current.color;
      run.sizeScale = current.sizeScale;
      run.sprite = static_cast<int>(index);
      runs_.push_back(run);
      return true;
    }
    return false;
  }

  // Extends the last run when the look is unchanged, so a <br> or a literal '<' does not split a
  // run. Sprite runs never take text.
  void Append(std::string_view text) {
    const Style& s = stack_.back();
    if (!runs_.empty()) {
      TextRun& last = runs_.back();
      if (last.sprite < 0 && last.color == s.color && last.bold == s.bold && last.sizeScale == s.sizeScale) {
        last.text += text;
        return;
      }
    }
    runs_.push_back({std::string(text), s.color, s.bold, s.sizeScale, -1});
  }

  std::vector<TextRun> Take() { return std::move(runs_); }

 private:
  bool Push(Style s) {
    stack_.push_back(s);
    return true;
  }
  bool ApplySize(std::string_view value, const Style& current) {
    float n = 0;
    if (!value.empty() && value.back() == '%') {
      if (!ParseNumber(value.substr(0, value.size() - 1), n) || n <= 0) return false;
      // Both forms scale from the base size, not the enclosing one: with base 20, <size=30> gives
      // 1.5 and <size=50%> inside it gives 0.5, not 0.75.
      return Push({current.color, current.bold, n / 100.0f});
    }
    if (!ParseNumber(value, n) || n <= 0 || base_size_ <= 0) return false;
    return Push({current.color, current.bold, n / base_size_});
  }

  float base_size_;
  std::vector<Style> stack_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, Color baseColor, float baseSize) {
  Parser parser(baseColor, baseSize);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string::npos) {
      parser.Append(std::string_view(text).substr(i));
      break;
    }
    if (open > i) parser.Append(std::string_view(text).substr(i, open - i));
    const std::size_t close = text.find('>', open + 1);
    const std::size_t next_open = text.find('<', open + 1);
    // In "a < b <b>", the second '<' comes before the first '>', so the first is kept as text and
    // scanning resumes right after it.
    if (close == std::string::npos || (next_open != std::string::npos && next_open < close)) {
      parser.Append("<");
      i = open + 1;
      continue;
    }
    const std::string_view tag = std::string_view(text).substr(open + 1, close - open - 1);
    // A known tag is applied; an unknown one in tag form is dropped.
    parser.ApplyTag(tag);
    i = close + 1;
  }
  return parser.Take();
}

}  // namespace engine

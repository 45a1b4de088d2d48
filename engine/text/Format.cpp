#include "engine/text/Format.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace engine::format_detail {
namespace {

constexpr std::size_t kMaxIndexDigits = 9;  // keeps the index inside int

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads "{<digits>}" at pattern[at]; the field's index and its length.
bool ReadField(std::string_view pattern, std::size_t at, std::size_t& index, std::size_t& length) {
  std::size_t i = at + 1, value = 0;
  while (i < pattern.size() && IsDigit(pattern[i]) && i - at <= kMaxIndexDigits) {
    value = value * 10 + static_cast<std::size_t>(pattern[i] - '0');
    ++i;
  }
  if (i == at + 1 || i >= pattern.size() || pattern[i] != '}') return false;
  index = value;
  length = i + 1 - at;
  return true;
}

// Rewrites the C# pattern as an fmt pattern in which everything that is not a
// usable field is literal text, so that formatting cannot fail.
std::string ToFmtPattern(std::string_view pattern, std::size_t count) {
  std::string out;
  out.reserve(pattern.size() + 8);
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
    std::size_t index = 0, length = 0;
    if (c == '{' && !doubled && ReadField(pattern, i, index, length) && index < count) {
      out.append("{").append(std::to_string(index)).append("}");
      i += length;
    } else if (c == '{' || c == '}') {
      out.append(2, c);
      i += doubled ? 2 : 1;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string SignedText(std::int64_t value) { return fmt::format_int(value).str(); }
std::string UnsignedText(std::uint64_t value) { return fmt::format_int(value).str(); }

std::string Compose(std::string_view pattern, const std::string* texts, std::size_t count) {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (std::size_t i = 0; i < count; ++i) store.push_back(std::cref(texts[i]));
  try {
    return fmt::vformat(ToFmtPattern(pattern, count), store);
  } catch (const std::exception&) {
    return std::string(pattern);  // not reached: the rewritten pattern is always valid
  }
}

}  // namespace engine::format_detail

/*
 * Writes text as a JSON string straight into the caller's buffer, copying runs of plain bytes
 * whole and stopping only at escapes and non-ASCII bytes. AppendJsonString checks UTF-8 on the way
 * and takes its output back at the first bad sequence. AppendJsonStringReplacing tries that first
 * and turns to the JSON library only when it fails.
 */
#include "engine/text/JsonWrite.h"

#include <array>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Length of the valid UTF-8 sequence starting s[i], or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  // Reads 0 past the end, which fails each check below, so a sequence cut short is invalid without
  // a length test.
  auto at = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  auto tail = [&](std::size_t k) { return (at(k) & 0xC0) == 0x80; };
  unsigned c = at(0);
  // C0 and C1 could only start overlong forms of ASCII, so they fall through to 0.
  if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    // After E0 a lower second byte would be overlong; after ED a higher one would encode a
    // surrogate.
    unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    return at(1) >= lo && at(1) <= hi && tail(2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    // After F0 a lower second byte would be overlong; after F4 a higher one would pass U+10FFFF.
    unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    return at(1) >= lo && at(1) <= hi && tail(2) && tail(3) ? 4 : 0;
  }
  return 0;
}

}  // namespace

// The JSON library escapes control characters one by one through printf.
bool AppendJsonString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  static constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
  }();
  const std::size_t start = out.size();
  out.push_back('"');
  std::size_t run = 0;  // start of the bytes that need no escape
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (kPlain[c]) continue;
    out.append(s.substr(run, i - run));
    if (c >= 0x80) {
      std::size_t n = Utf8Length(s, i);
      if (n == 0) {
        // Drops the opening quote as well, so out is exactly as it came in.
        out.resize(start);
        return false;
      }
      out.append(s.substr(i, n));
      // The loop's own ++i steps over the last byte of the sequence.
      i += n - 1;
    } else {
      char escape[6] = {'\\', 0, 0, 0, 0, 0};
      std::size_t length = 2;
      switch (c) {
        case '"':
          escape[1] = '"';
          break;
        case '\\':
          escape[1] = '\\';
          break;
        case '\b':
          escape[1] = 'b';
          break;
        case '\f':
          escape[1] = 'f';
          break;
        case '\n':
          escape[1] = 'n';
          break;
        case '\r':
          escape[1] = 'r';
          break;
        case '\t':
          escape[1] = 't';
          break;
        default:
          escape[1] = 'u';
          escape[2] = escape[3] = '0';
          escape[4] = kHex[c >> 4];
          escape[5] = kHex[c & 15];
          length = 6;
      }
      out.append(escape, length);
    }
    run = i + 1;
  }
  out.append(s.substr(run));
  out.push_back('"');
  return true;
}

void AppendJsonStringReplacing(std::string& out, std::string_view s) {
  if (AppendJsonString(out, s)) return;
  out += nlohmann::ordered_json(std::string(s)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine

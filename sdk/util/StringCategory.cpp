/*
 * Text helpers: hashing, Base64 forms, unpacking of compressed text, input checks, integer lists
 * and conversion between UTF-8 and UTF-16LE. Character classes and case folding cover ASCII only
 * and ignore the locale. The two converters treat bad input differently: Utf16LeToUtf8 puts U+FFFD
 * in its place, while Utf8ToUtf16Le throws.
 */
#include "sdk/util/StringCategory.h"

#include <charconv>
#include <stdexcept>

#include "sdk/util/Crypto.h"

namespace QOR {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBase64Char(char c) { return IsAlpha(c) || IsDigit(c) || c == '+' || c == '/'; }
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The lead byte tells the length and each following byte carries six bits: U+20AC becomes E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Low byte first whatever the machine's own byte order: 0x20AC is written as AC 20.
void AppendUnit(std::string& out, char16_t u) {
  out += static_cast<char>(u & 0xFF);
  out += static_cast<char>(u >> 8);
}

}  // namespace

std::string StringCategory::MD5(std::string_view source) {
  if (source.empty()) return {};
  return Crypto::Md5Hex(source);
}

// Takes text that is already Base64, not raw bytes. Decoding and encoding again drops blanks and
// line breaks and throws on anything else; "/w==" comes out as "_w".
std::string StringCategory::URLSafe(std::string_view text) {
  if (text.empty()) return {};
  std::string out = Crypto::Base64Encode(Crypto::Base64Decode(text));
  while (!out.empty() && out.back() == '=') out.pop_back();
  for (char& c : out) {
    if (c == '+')
      c = '-';
    else if (c == '/')
      c = '_';
  }
  return out;
}

// Blanks are allowed around the text but not inside it.
bool StringCategory::IsBase64String(std::string_view s) {
  s = Trim(s);
  if (s.empty() || s.size() % 4 != 0) return false;
  std::size_t end = s.size();
  // At most two "=" are taken as padding. A third, or one in the middle, is left for the loop
  // below, which refuses it.
  for (int pad = 0; pad < 2 && end > 0 && s[end - 1] == '='; ++pad) --end;
  for (std::size_t i = 0; i < end; ++i) {
    if (!IsBase64Char(s[i])) return false;
  }
  return true;
}

// Gunzip's default output limit applies to the unpacked bytes, before any conversion from
// UTF-16LE.
std::string StringCategory::Decompress(std::string_view s, bool useUTF8) {
  std::string bytes = Crypto::Gunzip(Crypto::Base64Decode(s));
  return useUTF8 ? bytes : Utf16LeToUtf8(bytes);
}

bool StringCategory::IsEmail(std::string_view input) {
  auto at = input.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  for (char c : input.substr(0, at)) {
    if (!(IsAlpha(c) || IsDigit(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-')) return false;
  }
  std::string_view domain = input.substr(at + 1);
  auto dot = domain.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  for (char c : domain.substr(0, dot)) {
    if (!(IsAlpha(c) || IsDigit(c) || c == '.' || c == '-')) return false;
  }
  std::string_view tld = domain.substr(dot + 1);
  if (tld.size() < 2) return false;
  for (char c : tld) {
    if (!IsAlpha(c)) return false;
  }
  return true;
}

// "1, +2,3" gives 1, 2 and 3. An empty piece throws, so empty input and a trailing separator do as
// well.
std::vector<int> StringCategory::SplitToIntArray(std::string_view input, char separator) {
  std::vector<int> out;
  std::size_t start = 0;
  while (true) {
    std::size_t end = input.find(separator, start);
    std::string_view piece = Trim(input.substr(start, end == std::string_view::npos ? end : end - start));
    // from_chars accepts a minus sign but no plus.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // ec catches overflow and text without digits; the comparison of ptr catches leftovers, as in
    // "12x".
    if (piece.empty() || ec != std::errc{} || ptr != piece.data() + piece.size()) {
      throw std::invalid_argument("not an integer: \"" + std::string(piece) + "\"");
    }
    out.push_back(value);
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

bool StringCategory::ContainsIgnoreCase(std::string_view source, std::string_view value) {
  if (value.empty()) return true;
  if (value.size() > source.size()) return false;
  // Written as a sum because the sizes are unsigned and a subtraction could wrap.
  for (std::size_t i = 0; i + value.size() <= source.size(); ++i) {
    std::size_t k = 0;
    while (k < value.size() && Fold(source[i + k]) == Fold(value[k])) ++k;
    if (k == value.size()) return true;
  }
  return false;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) {
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char16_t u = unit(i);
    // A high surrogate needs two more bytes after its own to form a pair.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      char16_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200, which is
        // U+1F600.
        AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
        // Skips the low half; the loop's own step skips the high one.
        i += 2;
        continue;
      }
    }
    // A surrogate without its partner is no character and has no valid UTF-8 form.
    AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? U'\uFFFD' : u);
  }
  // An odd length leaves one byte that cannot form a unit.
  if (i < bytes.size()) AppendUtf8(out, U'\uFFFD');
  return out;
}

std::string Utf8ToUtf16Le(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    // Counts the continuation bytes from the lead byte's top bits: 110 means one, 1110 two, 11110
    // three. A continuation byte in lead position matches none of them and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) throw std::runtime_error("malformed UTF-8");
    // The shifted mask keeps just the lead byte's payload: 0x1F for one extra byte, 0x0F for two,
    // 0x07 for three.
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size()) throw std::runtime_error("malformed UTF-8");
      auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) throw std::runtime_error("malformed UTF-8");
      cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    // Beyond 16 bits a pair is needed: U+1F600 less 0x10000 is 0xF600, whose upper ten bits give
    // D83D and lower ten DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      AppendUnit(out, static_cast<char16_t>(0xD800 + (cp >> 10)));
      AppendUnit(out, static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      AppendUnit(out, static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace QOR

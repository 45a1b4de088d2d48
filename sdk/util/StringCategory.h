#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace QOR {

// String operations used on the wire.
class StringCategory {
 public:
  // Lowercase hex MD5 of the text; an empty text comes back empty.
  static std::string MD5(std::string_view source);
  // Base64 re-encoded without "=" padding, "+" as "-" and "/" as "_".
  // Empty gives empty; text that is not Base64 throws std::runtime_error.
  static std::string URLSafe(std::string_view text);
  // Trimmed, a multiple of 4 long and of the form ^[A-Za-z0-9+/]*={0,2}$.
  static bool IsBase64String(std::string_view s);
  // Base64, then gzip, then UTF-8 or UTF-16LE text (returned as UTF-8).
  // Throws std::runtime_error on bad input or past 64 MiB of output.
  static std::string Decompress(std::string_view s, bool useUTF8);
  // local@domain.tld, of the form ^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$.
  static bool IsEmail(std::string_view input);
  // Throws std::invalid_argument on a piece that is not a 32-bit integer.
  static std::vector<int> SplitToIntArray(std::string_view input, char separator);
  static bool IsNullOrEmpty(std::string_view source) { return source.empty(); }
  // Ordinal, ASCII case folded.
  static bool ContainsIgnoreCase(std::string_view source, std::string_view value);
};

// A constant text as an owned string: the key of a JSON member or a setting,
// a message or an event name taken from a string_view constant.
inline std::string K(std::string_view text) { return std::string(text); }

// UTF-16LE bytes to UTF-8; unpaired surrogates and a dangling byte become U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);
// UTF-8 to UTF-16LE bytes; throws std::runtime_error on malformed UTF-8.
std::string Utf8ToUtf16Le(std::string_view text);

}  // namespace QOR

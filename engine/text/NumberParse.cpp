/*
 * Turns text into numbers without throwing: each parser clears its output, trims white space,
 * takes one sign, and then reads an unsigned magnitude to which the sign is applied last. The
 * integer entry points share one 64-bit routine and differ only in the limits they pass. The
 * floating ones share a template that checks the grammar itself before handing the digits to
 * std::from_chars. The helpers work on string views that shrink from either end, so no text is
 * copied.
 */
#include "engine/text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// .NET's white space for number parsing: space and \t \n \v \f \r.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

// Removes one leading sign; true when it was '-'.
bool TakeSign(std::string_view& text) {
  // A '+' and a missing sign both return false; only the first consumes a character. A second sign
  // stays in the text and fails the digit checks, so "+-5" is rejected.
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
  bool negative = text.front() == '-';
  text.remove_prefix(1);
  return negative;
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

// Collects the digits as an unsigned magnitude against a limit chosen by sign, because the
// negative range reaches one further than the positive one. White space between sign and digits is
// refused, as trimming happens before the sign is taken.
bool ParseInteger(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out) {
  out = 0;
  text = Trim(text);
  const bool negative = TakeSign(text);
  if (text.empty()) return false;
  // Negating min directly would overflow, so it is moved up by one first. For a 32-bit min this
  // gives 2147483647 + 1 = 2147483648.
  const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
  std::uint64_t magnitude = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so magnitude never passes limit. With limit 2147483647 and
    // magnitude 214748364, digit 7 passes, but digit 8 lowers the quotient to 214748363 and fails.
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  // Unsigned negation wraps, so the most negative value converts exactly.
  out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

// The decimal magnitude of a well-formed number text: the power of ten just
// above its leading digit (positive for values of 1 and more).
long long DecimalMagnitude(std::string_view body) {
  // Zeros before the first nonzero digit do not count as integer digits: "0123.4" gives 3, "0.001"
  // gives -2 and "1e400" gives 401.
  long long integer_digits = 0, leading_fraction_zeros = 0;
  bool in_fraction = false, seen_nonzero = false;
  std::size_t i = 0;
  for (; i < body.size() && body[i] != 'e' && body[i] != 'E'; ++i) {
    char c = body[i];
    if (c == '.') {
      in_fraction = true;
    } else if (c != '0' || seen_nonzero) {
      seen_nonzero = seen_nonzero || c != '0';
      if (!in_fraction) integer_digits++;
    } else if (in_fraction) {
      leading_fraction_zeros++;
    }
  }
  long long exponent = 0;
  if (i < body.size()) {
    std::string_view e = body.substr(i + 1);
    bool negative = TakeSign(e);
    // The cap keeps a very long exponent from overflowing. The subtraction relies on IsDecimalText
    // having accepted the text, so that only digits follow the sign.
    for (char c : e) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
    if (negative) exponent = -exponent;
  }
  return (integer_digits > 0 ? integer_digits : -leading_fraction_zeros) + exponent;
}

// digits [. digits] [e [sign] digits], with a digit before or after the point.
bool IsDecimalText(std::string_view body) {
  std::size_t i = 0, mantissa_digits = 0;
  while (i < body.size() && IsDigit(body[i])) ++i, ++mantissa_digits;
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && IsDigit(body[i])) ++i, ++mantissa_digits;
  }
  // Rejects "." and "e5", which have no digit in the mantissa.
  if (mantissa_digits == 0) return false;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < body.size() && IsDigit(body[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == body.size();
}

// Expects T to be a floating type. The sign is applied at the end, so "-0" and negative values too
// small for T come out as negative zero.
template <class T>
bool ParseFloating(std::string_view text, T& out) {
  out = 0;
  text = Trim(text);
  const bool negative = TakeSign(text);
  T magnitude = 0;
  // The words are matched before the grammar check, which would refuse them. A sign before "NaN"
  // is accepted and has no effect.
  if (EqualsIgnoreCase(text, "NaN")) {
    out = std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  if (EqualsIgnoreCase(text, "Infinity")) {
    magnitude = std::numeric_limits<T>::infinity();
  } else {
    // from_chars would also accept forms such as "inf" or a further '-', so the stricter check has
    // to come first.
    if (!IsDecimalText(text)) return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::general);
    // from_chars reports too large and too small with the same error, so the size of the text
    // decides: for a double, "1e400" has magnitude 401 and fails, while "1e-400" has -399 and
    // reads as zero.
    if (result.ec == std::errc::result_out_of_range) {
      if (DecimalMagnitude(text) > 0) return false;  // too large for T
      magnitude = 0;                                 // too small: reads as zero
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
      return false;
    }
  }
  out = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool TryParseInt(std::string_view text, int& out) {
  std::int64_t value = 0;
  bool ok = ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
  // The limits passed above make this narrowing lossless, and a failed parse leaves value at 0.
  out = static_cast<int>(value);
  return ok;
}

bool TryParseLong(std::string_view text, std::int64_t& out) {
  return ParseInteger(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), out);
}

bool TryParseFloat(std::string_view text, float& out) { return ParseFloating(text, out); }
bool TryParseDouble(std::string_view text, double& out) { return ParseFloating(text, out); }

}  // namespace engine

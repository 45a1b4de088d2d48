/*
 * Turns floating-point numbers into text with '.' as the decimal mark whatever the locale, and
 * rounds them. FormatDouble, FormatFloat and FormatPattern share a path: std::to_chars writes
 * scientific text, FromScientific takes it apart into Digits, and General or ApplyPattern lays
 * those out. The fixed formats use the to_chars text directly, with FormatGrouped adding commas
 * afterwards. NaN and infinities are answered before any digits are made.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// The highest index into kPowersOfTen, so the two must change together.
constexpr int kMaxRoundDigits = 15;
constexpr double kRoundLimit = 1e16;  // beyond this a double has no fractional digits
constexpr int kDoubleGeneralPrecision = 15;
constexpr int kFloatGeneralPrecision = 7;
constexpr int kDoublePatternDigits = 15;
constexpr int kFloatPatternDigits = 7;
constexpr int kMaxFixedDecimals = 99;

// value = 0.d1d2d3... x 10^scale, without trailing zeros; no digits for zero.
struct Digits {
  // 1250 is held as "125" with scale 4, and 0.00125 as "125" with scale -2.
  std::string digits;
  int scale = 0;
};

void StripTrailingZeros(Digits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Gives zero a single form, whatever exponent it was read with.
  if (d.digits.empty()) d.scale = 0;
}

// Reads std::to_chars scientific output of a non-negative value ("1.25e+03").
Digits FromScientific(std::string_view text) {
  Digits d;
  std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits.push_back(c);
  }
  std::string_view exponent = text.substr(e + 1);
  // std::from_chars takes a leading '-' but not a '+'.
  if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
  int value = 0;
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
  // Scientific text has one digit before the point and Digits has none, hence the extra 1:
  // "1.25e+03" gives "125" with scale 4.
  d.scale = value + 1;
  StripTrailingZeros(d);
  return d;
}

// T must stay float for a float: 0.1f then gives the single digit "1", while widened to double it
// would give 0.10000000149011612.
template <class T>
Digits ShortestDigits(T magnitude) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  return FromScientific({buffer, static_cast<std::size_t>(result.ptr - buffer)});
}

Digits SignificantDigits(double magnitude, int count) {
  char buffer[64];
  // The precision counts only digits after the point, so count - 1 yields count significant
  // digits.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, count - 1);
  return FromScientific({buffer, static_cast<std::size_t>(result.ptr - buffer)});
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

void AppendExponent(std::string& out, int exponent) {
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  int magnitude = std::abs(exponent);
  // The exponent has at least two digits: 5 is written "E+05", 120 "E+120".
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
}

// The "G" layout of .NET's shortest round-trip texts: plain digits unless the
// exponent runs past the larger of the digit count and the type's precision,
// or the value is below 0.0001.
std::string General(bool negative, const Digits& d, int precision) {
  std::string out = negative ? "-" : "";
  if (d.digits.empty()) return out + "0";
  const int count = static_cast<int>(d.digits.size());
  // With precision 15, 1e14 has scale 15 and stays plain, while 1e15 has scale 16 and becomes
  // "1E+15". At the small end 0.0001 has scale -3 and stays plain; 0.00001 becomes "1E-05".
  if (d.scale > std::max(count, precision) || d.scale < -3) {
    out += d.digits[0];
    if (count > 1) out.append(".").append(d.digits, 1);
    AppendExponent(out, d.scale - 1);
  } else if (d.scale <= 0) {
    // For 0.00125, scale -2 puts two zeros between the point and "125".
    out.append("0.").append(static_cast<std::size_t>(-d.scale), '0').append(d.digits);
  } else if (d.scale >= count) {
    out.append(d.digits).append(static_cast<std::size_t>(d.scale - count), '0');
  } else {
    out.append(d.digits, 0, d.scale).append(".").append(d.digits, d.scale);
  }
  return out;
}

// Inserts ',' between thousands of the integer digits in text[begin, end).
void GroupThousands(std::string& text, std::size_t begin, std::size_t end) {
  // Works from the right so that positions still to come stay valid: "1234567" becomes "1234,567",
  // then "1,234,567". The strict comparison keeps a comma from leading the number.
  for (std::size_t i = end; i > begin + 3; i -= 3) text.insert(i - 3, 1, ',');
}

// Keeps the first `keep` digits, rounding half away from zero on the digits.
void RoundDigitsAt(Digits& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  // The first digit lies at least two places below the last one kept, so the value rounds to zero:
  // 0.004 at one decimal has scale -2 and keep -1.
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
    // The carry ran out of digits, so a new leading 1 raises the scale: 9.96 at one decimal goes
    // from "996" to "99", "00" and "100", which is stripped to "1" with scale 2, or 10.
    if (i < 0) {
      d.digits.insert(0, 1, '1');
      d.scale++;
    } else {
      d.digits[static_cast<std::size_t>(i)]++;
    }
  }
  StripTrailingZeros(d);
}

struct Pattern {
  std::string prefix, suffix;
  int min_integer = 0;  // placeholders from the first integer '0' to the point
  int max_fraction = 0;
  int min_fraction = 0;  // fraction placeholders up to the last '0'
  bool grouping = false;
};

// "#,##0.00" yields min_integer 1, grouping, and 2 for both fraction counts. Literal text goes to
// the prefix until the first placeholder or point, and to the suffix after it.
Pattern ParsePattern(std::string_view text) {
  Pattern p;
  bool in_fraction = false, started = false, comma_pending = false;
  int integer_count = 0, first_integer_zero = -1;
  for (char c : text) {
    if (c == '0' || c == '#') {
      started = true;
      if (in_fraction) {
        p.max_fraction++;
        // The last '0' decides, so "0.0#0" demands three fraction digits.
        if (c == '0') p.min_fraction = p.max_fraction;
      } else {
        if (c == '0' && first_integer_zero < 0) first_integer_zero = integer_count;
        integer_count++;
        if (comma_pending) p.grouping = true;
      }
    } else if (c == '.' && !in_fraction) {
      in_fraction = started = true;
    } else if (c == ',' && !in_fraction) {
      // Only remembered here: grouping is switched on by a following integer placeholder, so a
      // comma needs one on both sides.
      if (integer_count > 0) comma_pending = true;
    } else {
      (started ? p.suffix : p.prefix) += c;
    }
  }
  if (first_integer_zero >= 0) p.min_integer = integer_count - first_integer_zero;
  return p;
}

std::string ApplyPattern(bool negative, Digits d, const Pattern& p) {
  // Scale counts the digits before the point, so adding the decimals gives the digits to keep:
  // 1234.567 at two decimals keeps 6 and becomes "123457".
  RoundDigitsAt(d, d.scale + p.max_fraction);
  const int count = static_cast<int>(d.digits.size());
  std::string integer;
  // Below 1 there are no integer digits, so 0.5 under "#.##" prints as ".5".
  if (d.scale > 0) {
    integer = d.digits.substr(0, static_cast<std::size_t>(std::min(d.scale, count)));
    integer.append(static_cast<std::size_t>(std::max(0, d.scale - count)), '0');
  }
  if (static_cast<int>(integer.size()) < p.min_integer) {
    // Padding comes before grouping so that the added zeros are grouped too: 12 under "0,000"
    // becomes "0,012".
    integer.insert(0, static_cast<std::size_t>(p.min_integer) - integer.size(), '0');
  }
  if (p.grouping) GroupThousands(integer, 0, integer.size());
  std::string fraction;
  for (int i = 0; i < p.max_fraction; ++i) {
    int at = d.scale + i;
    // at is negative for zeros right after the point: 0.05 is "5" with scale -1, so the first
    // place gives '0' and the second '5'.
    fraction += (at >= 0 && at < count) ? d.digits[static_cast<std::size_t>(at)] : '0';
  }
  while (static_cast<int>(fraction.size()) > p.min_fraction && fraction.back() == '0') fraction.pop_back();
  std::string out = negative ? "-" : "";
  // The sign goes ahead of the prefix: -5 under "$0" prints as "-$5".
  out += p.prefix;
  out += integer;
  if (!fraction.empty()) out.append(".").append(fraction);
  out += p.suffix;
  return out;
}

template <class T>
std::string ShortestFixed(T value) {
  if (!std::isfinite(value)) return NonFinite(value);
  // Room for the 309 integer digits of the largest double, or the 324
  // fraction digits of the smallest, with sign and point.
  char buffer[340];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

}  // namespace

double RoundHalfEven(double value, int digits) {
  digits = std::clamp(digits, 0, kMaxRoundDigits);
  // Written as a negated comparison so that NaN is returned unchanged as well.
  if (!(std::fabs(value) < kRoundLimit)) return value;
  const double power = kPowersOfTen[digits];
  const double scaled = value * power;
  double rounded = std::round(scaled);
  // std::round sends halves away from zero, so an exact half is rounded at half its size and
  // doubled: 2.5 goes through 1.25 and 1 to 2, 3.5 through 1.75 and 2 to 4.
  if (std::fabs(scaled - std::trunc(scaled)) == 0.5) rounded = 2.0 * std::round(scaled / 2.0);
  return rounded / power;
}

std::string FormatDouble(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  // The sign travels apart from the digits, and signbit also sees it on negative zero, which
  // prints as "-0".
  return General(std::signbit(value), ShortestDigits(std::fabs(value)), kDoubleGeneralPrecision);
}

std::string FormatFloat(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  return General(std::signbit(value), ShortestDigits(std::fabs(value)), kFloatGeneralPrecision);
}

std::string FormatShortestFixed(double value) { return ShortestFixed(value); }
std::string FormatShortestFixed(float value) { return ShortestFixed(value); }

// Goes through the shortest text, so 0.1f becomes the double 0.1 and not 0.10000000149011612.
double ShortestAsDouble(float value) {
  if (!std::isfinite(value)) return value;
  char buffer[64];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double out = 0;
  std::from_chars(buffer, written.ptr, out);
  return out;
}

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  decimals = std::clamp(decimals, 0, kMaxFixedDecimals);
  // Room for the 309 integer digits of the largest double, sign and point.
  std::string out(320 + static_cast<std::size_t>(decimals), '\0');
  auto result = std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, decimals);
  out.resize(static_cast<std::size_t>(result.ptr - out.data()));
  return out;
}

std::string FormatGrouped(double value, int decimals) {
  std::string out = FormatFixed(value, decimals);
  if (!std::isfinite(value)) return out;
  // Skips the sign, or "-123456" would become "-,123,456".
  std::size_t begin = out[0] == '-' ? 1 : 0;
  // Without decimals there is no point; find then returns npos, and min brings it back to the end
  // of the text.
  GroupThousands(out, begin, std::min(out.find('.'), out.size()));
  return out;
}

std::string FormatPattern(double value, std::string_view pattern) {
  if (pattern.empty()) return FormatDouble(value);
  if (!std::isfinite(value)) return NonFinite(value);
  // Cuts to 15 significant digits before the pattern rounds, so 1.005, stored slightly below that,
  // prints as "1.01" under "0.00", where FormatFixed gives "1.00".
  return ApplyPattern(std::signbit(value), SignificantDigits(std::fabs(value), kDoublePatternDigits),
                      ParsePattern(pattern));
}

std::string FormatPattern(float value, std::string_view pattern) {
  if (pattern.empty()) return FormatFloat(value);
  if (!std::isfinite(value)) return NonFinite(value);
  // Seven digits are kept first, so 1234567.875f under "0.0" prints as "1234568.0".
  return ApplyPattern(std::signbit(value),
                      SignificantDigits(std::fabs(static_cast<double>(value)), kFloatPatternDigits),
                      ParsePattern(pattern));
}

}  // namespace engine

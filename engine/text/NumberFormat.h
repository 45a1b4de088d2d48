#pragma once
#include <concepts>
#include <string>
#include <string_view>

namespace engine {

// Number texts as the system's C# code produced them, culture-invariant
// always: '.' decimal point, ',' group separator, "NaN", "Infinity".

// Math.Round(value, digits): scales by 10^digits, rounds half to even, scales
// back, as the .NET runtime computes it (so 2.135 gives 2.13 and 2.675 gives
// 2.68, following the binary products). digits is clamped to [0, 15]; values
// of 1e16 and beyond, NaN and infinities come back unchanged.
double RoundHalfEven(double value, int digits);

// value.ToString(): the shortest text that reads back to the same value, in
// scientific form ("1E+15", "1E-05") where .NET switches to it; "-0" for
// negative zero.
std::string FormatDouble(double value);
std::string FormatFloat(float value);

// The shortest text that reads back to the same value, always in fixed
// notation ("0.29", "1500", "-2.5", "100000000000000000000").
std::string FormatShortestFixed(double value);
std::string FormatShortestFixed(float value);

// The double that the float's shortest text reads as: 3.13f gives 3.13, not
// 3.130000114440918, so a number written from it (JSON) is the float's own
// shortest text and reads back as the same float. NaN and infinities stay.
double ShortestAsDouble(float value);

// value.ToString("F<decimals>"): the exact binary value rounded to nearest,
// ties to even (0.125 gives "0.12", 2.675 gives "2.67").
std::string FormatFixed(double value, int decimals);
// value.ToString("N<decimals>"): as FormatFixed, with "," between thousands.
std::string FormatGrouped(double value, int decimals);

// value.ToString(pattern) for custom patterns such as "0.##", "0.00",
// "#,##0.00": '0' a digit always shown, '#' a digit shown when significant,
// the first '.' the decimal point, ',' between integer placeholders turns on
// grouping. As in .NET, a double is first taken to 15 significant digits (a
// float to 7), then rounded half away from zero to the pattern's decimals, so
// 2.675 gives "2.68". Other characters are copied before or after the number
// as they stand. An empty pattern formats as FormatDouble/FormatFloat.
std::string FormatPattern(double value, std::string_view pattern);
std::string FormatPattern(float value, std::string_view pattern);
template <std::integral I>
std::string FormatPattern(I value, std::string_view pattern) {
  return FormatPattern(static_cast<double>(value), pattern);
}

}  // namespace engine

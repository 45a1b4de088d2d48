/*
 * Checks how floating-point numbers are rounded and turned into text, mostly with tables of cases
 * that run through one parameterised test per function. The functions differ on purpose in how
 * they treat ties. RoundHalfEven scales the value, rounds and returns a double; FormatFixed and
 * FormatGrouped round the exact binary value; FormatPattern first reduces the value to 15
 * significant digits, or 7 for a float, and then rounds halves away from zero. So 2.675 to two
 * places is 2.68, 2.67 and 2.68 in turn. The remaining functions print or return the shortest
 * digits that read back as the same number.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <utility>

#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The sign of a zero in `expected` matters: -0.5 rounds to -0.0, not to 0.0.
struct RoundCase {
  double value;
  int digits;
  double expected;
};

std::ostream& operator<<(std::ostream& os, const RoundCase& c) { return os << c.value << " to " << c.digits; }

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, MatchesMathRound) {
  const RoundCase& c = GetParam();
  double got = RoundHalfEven(c.value, c.digits);
  EXPECT_EQ(got, c.expected) << c.value << " to " << c.digits;
  // Comparing with EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign needs a check of its own.
  EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfEvenTest,
                         ::testing::Values(
                             // Exact midpoints go to the even neighbour.
                             RoundCase{0.5, 0, 0.0}, RoundCase{1.5, 0, 2.0}, RoundCase{2.5, 0, 2.0},
                             RoundCase{3.5, 0, 4.0}, RoundCase{-2.5, 0, -2.0}, RoundCase{-0.5, 0, -0.0},
                             RoundCase{0.125, 2, 0.12}, RoundCase{0.375, 2, 0.38}, RoundCase{3.45, 1, 3.4},
                             // The decimal literal is not the double: the scaled product decides.
                             RoundCase{2.135, 2, 2.13},  // 213.49999999999997
                             RoundCase{1.005, 2, 1.0},   // 100.49999999999999
                             RoundCase{0.285, 2, 0.28},  // 28.499999999999996
                             RoundCase{2.675, 2, 2.68},  // the product rounds to exactly 267.5
                             RoundCase{0.105, 2, 0.1},   // below the midpoint, product exactly 10.5, even
                             RoundCase{0.055, 2, 0.06},  // above the midpoint, product exactly 5.5, even
                             RoundCase{1.23456789, 4, 1.2346}, RoundCase{-1.23456789, 4, -1.2346},
                             RoundCase{-0.4, 0, -0.0},
                             // Out-of-range digits are clamped; huge values have nothing to round.
                             RoundCase{1.25, -1, 1.0}, RoundCase{0.1234567890123456789, 20, 0.123456789012346},
                             RoundCase{12345678901234567.0, 2, 12345678901234567.0}, RoundCase{kInf, 2, kInf}));

// NaN is unequal even to itself, so it cannot be a case in the table above.
TEST(RoundHalfEven, NaNStaysNaN) { EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN, 2))); }

struct DoubleCase {
  double value;
  const char* expected;
};

// Names a case by its expected text, which also tells 0 from -0.
std::ostream& operator<<(std::ostream& os, const DoubleCase& c) { return os << c.expected; }

class FormatDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(FormatDoubleTest, PrintsShortestRoundTrip) { EXPECT_EQ(FormatDouble(GetParam().value), GetParam().expected); }

// Numbers with up to 15 digits before the point are written out, so 1e14 is plain and 1e15 becomes
// "1E+15". Longer ones stay plain only if their shortest digits reach the units place:
// 1234567890123456 has 16 digits for 16 places, but 123456789012345678 has 17 for 18 and turns
// scientific. On the small side 0.0001 is plain and 0.00001 is "1E-05". Exponents carry a sign and
// at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDoubleTest,
    ::testing::Values(DoubleCase{0.0, "0"}, DoubleCase{-0.0, "-0"}, DoubleCase{1.0, "1"}, DoubleCase{-60.0, "-60"},
                      DoubleCase{0.1, "0.1"}, DoubleCase{0.1 + 0.2, "0.30000000000000004"},
                      DoubleCase{1.0 / 3.0, "0.3333333333333333"}, DoubleCase{1.618033988749895, "1.618033988749895"},
                      DoubleCase{123.456, "123.456"}, DoubleCase{1e14, "100000000000000"},
                      DoubleCase{123456789012345.0, "123456789012345"}, DoubleCase{1e15, "1E+15"},
                      DoubleCase{1.5e15, "1.5E+15"}, DoubleCase{1234567890123456.0, "1234567890123456"},
                      DoubleCase{12345678901234567.0, "12345678901234568"},
                      DoubleCase{123456789012345678.0, "1.2345678901234568E+17"}, DoubleCase{1e16, "1E+16"},
                      DoubleCase{0.0001, "0.0001"}, DoubleCase{0.00012, "0.00012"}, DoubleCase{0.00001, "1E-05"},
                      DoubleCase{-1.25e-7, "-1.25E-07"}, DoubleCase{1.5e300, "1.5E+300"},
                      DoubleCase{std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
                      DoubleCase{std::numeric_limits<double>::denorm_min(), "5E-324"}, DoubleCase{kNaN, "NaN"},
                      DoubleCase{kInf, "Infinity"}, DoubleCase{-kInf, "-Infinity"}));

// The value stays a float; stored as a double it would print the longer digits of its widened
// value.
struct FloatCase {
  float value;
  const char* expected;
};

std::ostream& operator<<(std::ostream& os, const FloatCase& c) { return os << c.expected; }

class FormatFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, PrintsShortestRoundTrip) { EXPECT_EQ(FormatFloat(GetParam().value), GetParam().expected); }

// The same rules as for doubles, with 7 digits as the limit: 1234567 is plain and 1e7 becomes
// "1E+07", yet 12345678 stays plain because its 8 digits fill all 8 places.
INSTANTIATE_TEST_SUITE_P(Cases, FormatFloatTest,
                         ::testing::Values(FloatCase{0.0f, "0"}, FloatCase{-0.0f, "-0"}, FloatCase{0.1f, "0.1"},
                                           FloatCase{1.0f / 3.0f, "0.33333334"}, FloatCase{65747.125f, "65747.125"},
                                           FloatCase{1234567.0f, "1234567"}, FloatCase{1e7f, "1E+07"},
                                           FloatCase{12345678.0f, "12345678"}, FloatCase{16777216.0f, "16777216"},
                                           FloatCase{1.5e10f, "1.5E+10"}, FloatCase{0.0001f, "0.0001"},
                                           FloatCase{0.00001f, "1E-05"},
                                           FloatCase{std::numeric_limits<float>::max(), "3.4028235E+38"},
                                           FloatCase{std::numeric_limits<float>::denorm_min(), "1E-45"},
                                           FloatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                                           FloatCase{-std::numeric_limits<float>::infinity(), "-Infinity"}));

TEST(FormatFloat, DiffersFromTheWidenedDouble) {
  // The float's own shortest digits, not those of its exact double value.
  EXPECT_EQ(FormatFloat(0.1f), "0.1");
  // The widened value is slightly more than 0.1, and a double needs these 17 digits to tell it
  // from its neighbours.
  EXPECT_EQ(FormatDouble(0.1f), "0.10000000149011612");
}

TEST(FormatShortestFixed, NeverSwitchesToScientific) {
  const std::pair<double, const char*> doubles[] = {
      {0.29, "0.29"},    {1500, "1500"}, {-2.5, "-2.5"}, {1e20, "100000000000000000000"},
      {1e-5, "0.00001"}, {-0.0, "-0"},   {kNaN, "NaN"},  {-kInf, "-Infinity"}};
  for (auto [value, text] : doubles) EXPECT_EQ(FormatShortestFixed(value), text) << text;
  // A float keeps its own shortest digits, and the extremes fit.
  EXPECT_EQ(FormatShortestFixed(1.1f), "1.1");
  // The largest double is about 1.8 times 10 to the 308th, which takes 309 digits when written
  // out.
  EXPECT_EQ(FormatShortestFixed(std::numeric_limits<double>::max()).size(), 309u);
  // The smallest double prints as a long run of zeros after the point, where FormatDouble gives
  // "5E-324".
  EXPECT_EQ(FormatShortestFixed(std::numeric_limits<double>::denorm_min()).substr(0, 4), "0.00");
}

// Widening 3.13f directly gives a double slightly off 3.13. Going through the float's shortest
// text gives exactly the double 3.13, and casting that back must still return the original float.
TEST(ShortestAsDouble, IsTheFloatsShortestTextAsADouble) {
  const std::pair<float, double> cases[] = {{3.13f, 3.13},
                                            {0.1f, 0.1},
                                            {-2.5f, -2.5},
                                            {1e-5f, 1e-5},
                                            {16777216.0f, 16777216.0},
                                            {0.0f, 0.0},
                                            {std::numeric_limits<float>::max(), 3.4028235e38}};
  for (auto [value, expected] : cases) {
    EXPECT_EQ(ShortestAsDouble(value), expected) << FormatFloat(value);
    EXPECT_EQ(static_cast<float>(ShortestAsDouble(value)), value) << FormatFloat(value);
  }
  // Negative zero and NaN need these predicates, since an equality check would accept the wrong
  // zero and reject a correct NaN.
  EXPECT_TRUE(std::signbit(ShortestAsDouble(-0.0f)));
  EXPECT_TRUE(std::isnan(ShortestAsDouble(std::numeric_limits<float>::quiet_NaN())));
  EXPECT_EQ(ShortestAsDouble(-std::numeric_limits<float>::infinity()), -kInf);
  // Every float reads back as itself, whatever its digits.
  for (std::uint32_t bits = 0x00000001; bits < 0x7f800000; bits += 0x00012345) {
    // The loop steps through bit patterns from the smallest positive float up to just below
    // infinity, about 28,700 values across all magnitudes. Failures print the pattern, from which
    // the float can be rebuilt.
    const float value = std::bit_cast<float>(bits);
    ASSERT_EQ(static_cast<float>(ShortestAsDouble(value)), value) << bits;
  }
}

// One input serves both functions: `grouped` has the same digits as `fixed`, with commas between
// thousands.
struct FixedCase {
  double value;
  int decimals;
  const char* fixed;
  const char* grouped;
};

std::ostream& operator<<(std::ostream& os, const FixedCase& c) { return os << c.fixed; }

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, RoundsTheExactValue) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(FormatFixed(c.value, c.decimals), c.fixed) << c.value;
  EXPECT_EQ(FormatGrouped(c.value, c.decimals), c.grouped) << c.value;
}

// Most decimal literals are not stored exactly, and that decides the result: 2.675 is held
// slightly below the midpoint and gives 2.67, while 0.025 is held slightly above and gives 0.03.
// 999.5 is a true tie that goes to the even 1000, and the extra digit brings in a comma. 1e23
// shows the digits of the stored double, not a 1 followed by zeros. Negative decimals act as 0, so
// 1.5 with -3 gives 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    ::testing::Values(
        // Exact binary midpoints: ties to even.
        FixedCase{0.125, 2, "0.12", "0.12"}, FixedCase{0.375, 2, "0.38", "0.38"}, FixedCase{0.25, 1, "0.2", "0.2"},
        FixedCase{0.75, 1, "0.8", "0.8"}, FixedCase{2.5, 0, "2", "2"}, FixedCase{3.5, 0, "4", "4"},
        // Not midpoints in binary: the nearest wins.
        FixedCase{2.675, 2, "2.67", "2.67"}, FixedCase{0.025, 2, "0.03", "0.03"}, FixedCase{0.075, 2, "0.07", "0.07"},
        FixedCase{0.095, 2, "0.10", "0.10"}, FixedCase{0.45, 1, "0.5", "0.5"}, FixedCase{0.35, 1, "0.3", "0.3"},
        FixedCase{1.0, 3, "1.000", "1.000"}, FixedCase{0.0, 2, "0.00", "0.00"}, FixedCase{-0.001, 2, "-0.00", "-0.00"},
        FixedCase{-0.0, 0, "-0", "-0"}, FixedCase{999.5, 0, "1000", "1,000"}, FixedCase{123.0, 0, "123", "123"},
        FixedCase{1234567.891, 2, "1234567.89", "1,234,567.89"}, FixedCase{-1234.5, 0, "-1234", "-1,234"},
        FixedCase{999999.999, 2, "1000000.00", "1,000,000.00"}, FixedCase{-12345.678, 1, "-12345.7", "-12,345.7"},
        FixedCase{1e23, 0, "99999999999999991611392", "99,999,999,999,999,991,611,392"}, FixedCase{1.5, -3, "2", "2"},
        FixedCase{kNaN, 2, "NaN", "NaN"}, FixedCase{kInf, 2, "Infinity", "Infinity"},
        FixedCase{-kInf, 2, "-Infinity", "-Infinity"}));

struct PatternCase {
  const char* pattern;
  double value;
  const char* expected;
};

std::ostream& operator<<(std::ostream& os, const PatternCase& c) { return os << c.pattern << " " << c.expected; }

class FormatPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FormatPatternTest, FollowsThePattern) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(FormatPattern(c.value, c.pattern), c.expected) << c.pattern << " " << c.value;
}

// A 0 in the pattern forces a digit and a # drops an unneeded zero, so 0.5 is "0.5" under "0.##"
// but ".5" under "#.##". Digits past the fifteenth become zeros: 123456789012345678 rounds to
// 123456789012346 followed by 000. The number's own minus goes in front of literal text, so
// "-$0.00" with -5 starts with two. An empty pattern falls back to the shortest digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatPatternTest,
    ::testing::Values(
        PatternCase{"0.##", 2.0, "2"}, PatternCase{"0.##", 1.1, "1.1"}, PatternCase{"0.##", 1.05, "1.05"},
        PatternCase{"0.##", 0.5, "0.5"}, PatternCase{"0.##", 0.001, "0"},
        // Half away from zero on 15 significant digits.
        PatternCase{"0.##", 2.675, "2.68"}, PatternCase{"0.##", 0.125, "0.13"}, PatternCase{"0.##", 1.005, "1.01"},
        PatternCase{"0.##", -2.675, "-2.68"}, PatternCase{"0", 2.5, "3"}, PatternCase{"0", 0.5, "1"},
        PatternCase{"0.00", 1.1, "1.10"}, PatternCase{"0.00", 9.999, "10.00"}, PatternCase{"0.0#", 3.14159, "3.14"},
        PatternCase{"0.0#", 3.0, "3.0"}, PatternCase{"00.0", 1.25, "01.3"}, PatternCase{"#.##", 0.5, ".5"},
        PatternCase{"#", 0.0, ""}, PatternCase{".00", 0.5, ".50"}, PatternCase{"#,##0.00", 1234567.891, "1,234,567.89"},
        PatternCase{"#,##0.00", 0.5, "0.50"}, PatternCase{"#,##0.00", -1234.5, "-1,234.50"},
        PatternCase{"#,##0", 999.5, "1,000"}, PatternCase{"#,##0", 123456789012345678.0, "123,456,789,012,346,000"},
        PatternCase{"0.##", 1e20, "100000000000000000000"},
        // Negative values keep their sign even when they round to zero.
        PatternCase{"0", -0.1, "-0"}, PatternCase{"0.##", -0.0, "-0"}, PatternCase{"$0.00", 5.0, "$5.00"},
        PatternCase{"0.0x", 2.25, "2.3x"}, PatternCase{"-$0.00", -5.0, "--$5.00"}, PatternCase{"0.##", kNaN, "NaN"},
        PatternCase{"0.##", -kInf, "-Infinity"}, PatternCase{"", 0.1, "0.1"}));

TEST(FormatPattern, FloatUsesSevenSignificantDigits) {
  EXPECT_EQ(FormatPattern(2.675f, "0.##"), "2.68");  // 2.67499995... as a double
  // Once widened, the value is cut to 15 digits, not 7, so it stays below 2.675 and rounds down.
  // The cast alone changes the result.
  EXPECT_EQ(FormatPattern(static_cast<double>(2.675f), "0.##"), "2.67");
  EXPECT_EQ(FormatPattern(1.005f, "0.00"), "1.01");
  EXPECT_EQ(FormatPattern(static_cast<double>(1.005f), "0.00"), "1.00");
  // The empty pattern keeps the float's own shortest digits, not the 0.10000000149011612 of the
  // widened value.
  EXPECT_EQ(FormatPattern(0.1f, ""), "0.1");
}

// An int fits a double exactly, so grouping and forced decimals apply without losing digits.
TEST(FormatPattern, IntegersFormatAsDoubles) {
  EXPECT_EQ(FormatPattern(1234567, "#,##0"), "1,234,567");
  EXPECT_EQ(FormatPattern(-5, "0.00"), "-5.00");
}

}  // namespace
}  // namespace engine

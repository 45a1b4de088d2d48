/*
 * Table-driven checks feed text to TryParseInt, TryParseLong, TryParseDouble and TryParseFloat,
 * and compare both the returned flag and the out parameter. A table row pairs the text with
 * whether it parses and with the value to expect. The table tests preset the out parameter to 77,
 * so a refused text must be seen to write zero rather than leave the old value behind. The last
 * test ties the parsers to FormatDouble and FormatFloat by reading their output back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

namespace engine {
namespace {

// A row with ok set to false has its expected field ignored, because the test then compares the
// out parameter with zero.
struct IntCase {
  const char* text;
  bool ok;
  std::int64_t expected;
};

// GoogleTest uses this operator to print the parameter of a failing case. Without it the report
// would show the raw bytes of the struct, where the text is only a pointer.
std::ostream& operator<<(std::ostream& os, const IntCase& c) { return os << '"' << c.text << '"'; }

class TryParseIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(TryParseIntTest, ReadsInvariantIntegers) {
  const IntCase& c = GetParam();
  // No row expects 77, so a parser that returned without writing to the out parameter would be
  // caught on both the accepting and the refusing rows.
  int out = 77;
  EXPECT_EQ(TryParseInt(c.text, out), c.ok) << '"' << c.text << '"';
  EXPECT_EQ(out, c.ok ? c.expected : 0) << '"' << c.text << '"';
}

// White space is dropped at both ends but refused inside, so " \t12\r\n" reads as 12 while "1 2"
// and "- 1" fail. The limits are tested in pairs: 2147483647 is accepted and 2147483648 is refused
// instead of wrapping round to a negative number.
INSTANTIATE_TEST_SUITE_P(Cases, TryParseIntTest,
                         ::testing::Values(IntCase{"0", true, 0}, IntCase{"42", true, 42}, IntCase{"-42", true, -42},
                                           IntCase{"+42", true, 42}, IntCase{"007", true, 7},
                                           IntCase{" \t12\r\n", true, 12}, IntCase{"-0", true, 0},
                                           IntCase{"2147483647", true, 2147483647},
                                           IntCase{"-2147483648", true, -2147483648LL}, IntCase{"2147483648", false, 0},
                                           IntCase{"-2147483649", false, 0},
                                           IntCase{"99999999999999999999999", false, 0}, IntCase{"", false, 0},
                                           IntCase{"   ", false, 0}, IntCase{"-", false, 0}, IntCase{"+-1", false, 0},
                                           IntCase{"1 2", false, 0}, IntCase{"12a", false, 0}, IntCase{"1.0", false, 0},
                                           IntCase{"1,000", false, 0}, IntCase{"0x10", false, 0},
                                           IntCase{"1e3", false, 0}, IntCase{"- 1", false, 0}));

struct LongCase {
  const char* text;
  bool ok;
  std::int64_t expected;
};

std::ostream& operator<<(std::ostream& os, const LongCase& c) { return os << '"' << c.text << '"'; }

class TryParseLongTest : public ::testing::TestWithParam<LongCase> {};

TEST_P(TryParseLongTest, ReadsInvariantIntegers) {
  const LongCase& c = GetParam();
  std::int64_t out = 77;
  EXPECT_EQ(TryParseLong(c.text, out), c.ok) << '"' << c.text << '"';
  EXPECT_EQ(out, c.ok ? c.expected : 0) << '"' << c.text << '"';
}

// 1700000000000 does not fit in 32 bits, so a detour through int would break it.
// 18446744073709551616 is 2 to the 64th, which wraps to exactly 0 in unsigned 64-bit arithmetic.
// The out parameter would then look right by accident, and the flag is what exposes the overflow.
INSTANTIATE_TEST_SUITE_P(Cases, TryParseLongTest,
                         ::testing::Values(LongCase{"1700000000000", true, 1700000000000LL},
                                           LongCase{"9223372036854775807", true, INT64_MAX},
                                           LongCase{"-9223372036854775808", true, INT64_MIN},
                                           LongCase{"9223372036854775808", false, 0},
                                           LongCase{"-9223372036854775809", false, 0},
                                           LongCase{"18446744073709551616", false, 0}, LongCase{"", false, 0},
                                           LongCase{"12.5", false, 0}));

// Shared by the double and the float suites. The float suite narrows expected before it compares.
struct FloatingCase {
  const char* text;
  bool ok;
  double expected;
};

std::ostream& operator<<(std::ostream& os, const FloatingCase& c) { return os << '"' << c.text << '"'; }

class TryParseDoubleTest : public ::testing::TestWithParam<FloatingCase> {};

TEST_P(TryParseDoubleTest, ReadsInvariantNumbers) {
  const FloatingCase& c = GetParam();
  double out = 77;
  EXPECT_EQ(TryParseDouble(c.text, out), c.ok) << '"' << c.text << '"';
  EXPECT_EQ(out, c.ok ? c.expected : 0.0) << '"' << c.text << '"';
  // Equality cannot tell -0.0 from 0.0, so the sign bit is compared on its own. For a refused text
  // the right side is false, which means the zero written on failure must be the positive one.
  EXPECT_EQ(std::signbit(out), c.ok && std::signbit(c.expected)) << '"' << c.text << '"';
}

// "1000e306" has an exponent that is in range by itself, but its value is 1e309, so the range has
// to be judged on the whole number. "Infinity" is read in either case while the short "inf" is
// refused, as are hexadecimal floats. The C function strtod takes both of those forms, so a bare
// call to it would not pass this table.
INSTANTIATE_TEST_SUITE_P(
    Cases, TryParseDoubleTest,
    ::testing::Values(FloatingCase{"0", true, 0.0}, FloatingCase{"-0", true, -0.0}, FloatingCase{"1.5", true, 1.5},
                      FloatingCase{"-1.5", true, -1.5}, FloatingCase{"+1.5", true, 1.5},
                      FloatingCase{"  2.25 ", true, 2.25}, FloatingCase{".5", true, 0.5}, FloatingCase{"2.", true, 2.0},
                      FloatingCase{"1e3", true, 1000.0}, FloatingCase{"1E+15", true, 1e15},
                      FloatingCase{"1.25E-07", true, 1.25e-7}, FloatingCase{"0.1", true, 0.1},
                      FloatingCase{"0.30000000000000004", true, 0.1 + 0.2},
                      FloatingCase{"1.7976931348623157E+308", true, std::numeric_limits<double>::max()},
                      FloatingCase{"5E-324", true, std::numeric_limits<double>::denorm_min()},
                      FloatingCase{"Infinity", true, std::numeric_limits<double>::infinity()},
                      FloatingCase{"-infinity", true, -std::numeric_limits<double>::infinity()},
                      // Too small reads as zero, too large is out of range.
                      FloatingCase{"1e-400", true, 0.0}, FloatingCase{"-0.0000001e-330", true, -0.0},
                      FloatingCase{"1e400", false, 0}, FloatingCase{"-2e308", false, 0},
                      FloatingCase{"1000e306", false, 0}, FloatingCase{"1e99999999999999999999", false, 0},
                      FloatingCase{"", false, 0}, FloatingCase{" ", false, 0}, FloatingCase{".", false, 0},
                      FloatingCase{"-", false, 0}, FloatingCase{"e5", false, 0}, FloatingCase{"1e", false, 0},
                      FloatingCase{"1e+", false, 0}, FloatingCase{"1.5.2", false, 0}, FloatingCase{"1,5", false, 0},
                      FloatingCase{"1,000.5", false, 0}, FloatingCase{"inf", false, 0}, FloatingCase{"0x1p3", false, 0},
                      FloatingCase{"1.5f", false, 0}, FloatingCase{"--1", false, 0}, FloatingCase{"1 .5", false, 0}));

// NaN compares unequal to itself, so a row in the table above could not pass its equality check.
// It gets a test of its own that asks isnan.
TEST(TryParseDouble, ReadsNaN) {
  double out = 0;
  EXPECT_TRUE(TryParseDouble("NaN", out));
  EXPECT_TRUE(std::isnan(out));
}

class TryParseFloatTest : public ::testing::TestWithParam<FloatingCase> {};

TEST_P(TryParseFloatTest, ReadsSinglePrecision) {
  const FloatingCase& c = GetParam();
  float out = 77;
  EXPECT_EQ(TryParseFloat(c.text, out), c.ok) << '"' << c.text << '"';
  // Expected values such as 0.1f were widened to double in the table. Narrowing them again gives
  // back the same float, so exact equality is fair here.
  EXPECT_EQ(out, c.ok ? static_cast<float>(c.expected) : 0.0f) << '"' << c.text << '"';
}

// 1e39 and 3.5e38 are ordinary doubles but lie above the largest float, about 3.4028235e38, so
// they must be refused and not become infinity. 1e-50 lies below the smallest float and reads as
// zero with success.
INSTANTIATE_TEST_SUITE_P(Cases, TryParseFloatTest,
                         ::testing::Values(FloatingCase{"0.1", true, 0.1f},
                                           FloatingCase{"3.4028235E+38", true, 3.4028235e38f},
                                           FloatingCase{"1e-50", true, 0.0}, FloatingCase{"1e39", false, 0},
                                           FloatingCase{"3.5e38", false, 0}, FloatingCase{"abc", false, 0}));

TEST(TryParseFloat, RoundsOnceToSinglePrecision) {
  // Halfway between two floats only after rounding to double first.
  float out = 0;
  // The digits are 1 + 2^-24, the exact middle between 1 and the next float, plus a tiny tail.
  // Rounding to double first loses the tail, and the tie then goes to the even neighbour, 1.0.
  // Rounding straight to float sees the tail and goes up to 1.00000012.
  ASSERT_TRUE(TryParseFloat("1.00000005960464477539062500000000001", out));
  EXPECT_EQ(out, 1.00000012f);
}

// The comparison is exact, so the formatted text must carry enough digits to identify the value.
// The lists include the smallest subnormal and the largest finite number of each type.
TEST(NumberTexts, FormattedTextsReadBack) {
  for (double v : {0.1, -1.0 / 3.0, 1e15, 1e-05, 5e-324, 1.7976931348623157e308, -0.0}) {
    // Starts at 1, which is not in the list, so a value left unwritten cannot pass.
    double back = 1;
    ASSERT_TRUE(TryParseDouble(FormatDouble(v), back)) << FormatDouble(v);
    EXPECT_EQ(back, v);
    // Needed for the -0.0 entry, which would also equal a positive zero.
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
  for (float v : {0.1f, 1e7f, 1.0f / 3.0f, 1e-45f, 3.4028235e38f}) {
    float back = 1;
    ASSERT_TRUE(TryParseFloat(FormatFloat(v), back)) << FormatFloat(v);
    EXPECT_EQ(back, v);
  }
}

}  // namespace
}  // namespace engine

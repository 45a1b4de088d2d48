/*
 * Pins down how Format fills numbered fields such as {0} from its arguments, how each kind of
 * argument prints, and what becomes of braces that form no usable field. Well-formed patterns are
 * checked directly. The odd ones run through one parameterised test, which gives each pattern the
 * same two arguments and expects an empty log.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(Format, SubstitutesPositionalFields) {
  EXPECT_EQ(Format("Fruit_{0}", 3), "Fruit_3");
  EXPECT_EQ(Format("{1} then {0}, {1} again", "a", std::string("b")), "b then a, b again");
  EXPECT_EQ(Format("{0}{1}{2}", std::string_view("x"), 'y', true), "xyTrue");
  EXPECT_EQ(Format("no fields"), "no fields");
  EXPECT_EQ(Format(""), "");
  // The index is read as a number, so leading zeros still name argument 0.
  EXPECT_EQ(Format("{00}", 5), "5");
}

TEST(Format, PrintsArgumentsAsCSharpDoes) {
  EXPECT_EQ(Format("{0}|{1}|{2}|{3}", 0.1, 0.1f, 1e15, -0.0), "0.1|0.1|1E+15|-0");
  EXPECT_EQ(Format("{0}|{1}|{2}", INT64_MIN, std::numeric_limits<std::uint64_t>::max(), -7),
            "-9223372036854775808|18446744073709551615|-7");
  EXPECT_EQ(Format("{0}|{1}", false, static_cast<const char*>(nullptr)), "False|");
  EXPECT_EQ(Format("{0}", std::numeric_limits<double>::infinity()), "Infinity");
}

// Inserted text is not scanned again. A second pass over "{1}-}{" would replace its {1} as well
// and give "}{-}{".
TEST(Format, ArgumentTextsAreNotReadAsPatterns) { EXPECT_EQ(Format("{0}-{1}", "{1}", "}{"), "{1}-}{"); }

// The expected text assumes the arguments "A" for field 0 and 2 for field 1.
struct MalformedCase {
  const char* pattern;
  const char* expected;
};

// Lets gtest show the pattern when a case fails, instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const MalformedCase& c) { return os << c.pattern; }

class FormatMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(FormatMalformedTest, KeepsWhatCannotBeSubstituted) {
  LogCapture log;
  EXPECT_EQ(Format(GetParam().pattern, "A", 2), GetParam().expected);
  EXPECT_TRUE(log.Entries().empty());
}

// Doubled braces stand for one brace: in "{{{0}}}" the first pair gives "{", then {0} gives "A",
// then the last pair gives "}". Two arguments make {2} out of range, so it stays as written. The
// twenty-digit index does not fit 64 bits and must not wrap round to a valid one.
INSTANTIATE_TEST_SUITE_P(Cases, FormatMalformedTest,
                         ::testing::Values(MalformedCase{"{{0}}", "{0}"}, MalformedCase{"{{{0}}}", "{A}"},
                                           MalformedCase{"a{{b", "a{b"}, MalformedCase{"{0", "{0"},
                                           MalformedCase{"x{", "x{"}, MalformedCase{"}", "}"},
                                           MalformedCase{"{0}}", "A}"}, MalformedCase{"{2}", "{2}"},
                                           MalformedCase{"{1}{9}", "2{9}"}, MalformedCase{"{-1}", "{-1}"},
                                           MalformedCase{"{}", "{}"}, MalformedCase{"{ 0}", "{ 0}"},
                                           MalformedCase{"{0:F2}", "{0:F2}"}, MalformedCase{"{0,5}", "{0,5}"},
                                           MalformedCase{"{99999999999999999999}", "{99999999999999999999}"},
                                           MalformedCase{"{0}{", "A{"}, MalformedCase{"}{1}{", "}2{"}));

}  // namespace
}  // namespace engine

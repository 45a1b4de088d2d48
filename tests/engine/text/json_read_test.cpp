/*
 * Checks the lenient reading of JSON values into C++ variables: numbers may arrive as text and
 * text as numbers, within limits. Each value is parsed first, then handed to TryRead, or looked up
 * by name through TryReadMember. The shared rule is that a failed read leaves the output as it
 * was, so outputs start with a recognisable value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/JsonRead.h"

namespace {

using engine::json_read::MemberRead;
using engine::json_read::TryRead;
using engine::json_read::TryReadMember;
using nlohmann::json;

// `value` counts only when `ok` is true; otherwise the test expects the starting value to remain.
struct IntCase {
  const char* text;  // a JSON value
  bool ok;
  int value;
};

TEST(JsonReadTest, IntegersTakeWholeNumbersAndNumericTextsInRange) {
  // Whole numbers count however they are written: "-2e1" is -2 times 10, so -20. 2147483648 and
  // -2147483649 lie one step outside a 32-bit int. 18446744073709551615 is the largest unsigned
  // 64-bit number, which a careless cast to a signed type would turn into -1, a value in range.
  const IntCase cases[] = {
      {"12", true, 12},          {"-7", true, -7},     {"3.0", true, 3},
      {"\"42\"", true, 42},      {"\" 5 \"", true, 5}, {"\"3.0\"", true, 3},
      {"\"-2e1\"", true, -20},   {"2.5", false, 0},    {"\"2.5\"", false, 0},
      {"\"many\"", false, 0},    {"true", false, 0},   {"2147483648", false, 0},
      {"-2147483649", false, 0}, {"1e300", false, 0},  {"18446744073709551615", false, 0},
      {"[1]", false, 0},         {"{}", false, 0},     {"\"\"", false, 0},
  };
  for (const auto& c : cases) {
    // No case expects 99, so finding it afterwards proves that the variable was not written.
    int out = 99;
    EXPECT_EQ(TryRead(json::parse(c.text), out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.value : 99) << c.text << ": a value that cannot be read leaves the member";
  }
}

TEST(JsonReadTest, TextsTakeNumbersAsTheirJsonText) {
  const std::pair<const char*, const char*> cases[] = {
      {"\"C1\"", "C1"}, {"12345", "12345"}, {"-3", "-3"}, {"1.5", "1.5"}, {"3.0", "3.0"}, {"1e+20", "1e+20"},
  };
  for (const auto& [in, expected] : cases) {
    std::string out;
    EXPECT_TRUE(TryRead(json::parse(in), out)) << in;
    EXPECT_EQ(out, expected);
  }
  for (const char* unreadable : {"true", "[\"a\"]", "{\"a\":1}"}) {
    std::string out = "kept";
    EXPECT_FALSE(TryRead(json::parse(unreadable), out)) << unreadable;
    EXPECT_EQ(out, "kept");
  }
}

TEST(JsonReadTest, FloatsAndWideIntegersReadTheirNumbers) {
  double d = 0;
  EXPECT_TRUE(TryRead(json::parse("\"1.25\""), d));
  EXPECT_EQ(d, 1.25);
  float f = 0;
  EXPECT_TRUE(TryRead(json::parse("2"), f));
  EXPECT_EQ(f, 2.0f);
  std::int64_t wide = 0;
  EXPECT_TRUE(TryRead(json::parse("\"1798660537000\""), wide));
  // This number needs more than 32 bits, so a detour through int would lose it.
  EXPECT_EQ(wide, 1798660537000);
  bool b = false;
  EXPECT_FALSE(TryRead(json::parse("\"true\""), b)) << "no leniency for booleans";
}

TEST(JsonReadTest, AListIsReadWholeOrNotAtAll) {
  // Starting with an element shows that a successful read replaces the list and does not append to
  // it.
  std::vector<int> out{9};
  EXPECT_TRUE(TryRead(json::parse(R"([1,"2",3.0])"), out));
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
  out = {9};
  // The 1 can be read before "two" fails, yet it must not show up in the output.
  EXPECT_FALSE(TryRead(json::parse(R"([1,"two"])"), out));
  EXPECT_EQ(out, std::vector<int>{9});
}

// A null member counts as absent, like a missing one, whereas "x" is present but unreadable as an
// integer. In all three cases the variable keeps its starting value: b stays 5, c stays 6 and d
// stays 8. The optional is filled from the same text "7" as the plain int.
TEST(JsonReadTest, MembersThatAreAbsentOrNullLeaveTheirDefault) {
  json j = json::parse(R"({"a":"7","b":null,"c":"x"})");
  int a = 0, b = 5, c = 6, d = 8;
  std::optional<int> o;
  EXPECT_EQ(TryReadMember(j, "a", a), MemberRead::Read);
  EXPECT_EQ(TryReadMember(j, "b", b), MemberRead::Absent);
  EXPECT_EQ(TryReadMember(j, "c", c), MemberRead::Unreadable);
  EXPECT_EQ(TryReadMember(j, "d", d), MemberRead::Absent);
  EXPECT_EQ(TryReadMember(j, "a", o), MemberRead::Read);
  EXPECT_EQ(std::tie(a, b, c, d), std::make_tuple(7, 5, 6, 8));
  EXPECT_EQ(o, 7);
  EXPECT_EQ(engine::json_read::UnreadableMember<int>(j, "c"), "the member \"c\" (string) cannot be read as an integer");
}

}  // namespace

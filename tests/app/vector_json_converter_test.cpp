/*
 * Checks how VectorJsonConverter turns the engine's vectors into nlohmann JSON and back. Two small
 * helpers go through the library's own assignment and get<T>(), so these tests cover the hook-up
 * with nlohmann as well as the converter. Exact texts pin the output format, and values that fit
 * no vector must raise VectorJsonError. The last tests call the converter directly, to cover types
 * it does not handle.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/framework/VectorJsonConverter.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;
using nlohmann::ordered_json;
using zemora::VectorJsonConverter;
using zemora::VectorJsonError;

namespace {

// Has the same four float members as a vector with x, y, z and w, so the tests can show that the
// converter goes by type and not by shape.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
};

template <class T>
std::string Written(const T& value) {
  ordered_json doc = value;
  return doc.dump();
}

// The text must be well-formed JSON: a syntax error would throw nlohmann's own parse exception
// before the converter runs.
template <class T>
T ReadBack(const std::string& text) {
  return ordered_json::parse(text).get<T>();
}

// Reads back the expected text, not the written one, so the reading check still means something
// when the writing check fails.
template <class T>
void ExpectWritten(const T& value, const std::string& expected) {
  EXPECT_EQ(Written(value), expected);
  EXPECT_EQ(ReadBack<T>(expected), value) << expected;
}

TEST(VectorJsonConverterTest, WritesComponentsInOrderInTheirShortestForm) {
  ExpectWritten(Vector3(1.5f, 2, 0), R"({"x":1.5,"y":2.0,"z":0.0})");
  ExpectWritten(Vector2Int(3, -4), R"({"x":3,"y":-4})");
  ExpectWritten(Vector2(0.1f, -2.75f), R"({"x":0.1,"y":-2.75})");
  // The lowest int is spelled as a subtraction because 2147483648 does not fit in an int, so
  // negating that literal would give a wider type.
  ExpectWritten(Vector3Int(7, 0, -2147483647 - 1), R"({"x":7,"y":0,"z":-2147483648})");
  ExpectWritten(Vector4(4, 3, 2, 1), R"({"x":4.0,"y":3.0,"z":2.0,"w":1.0})");
  ExpectWritten(Vector2(16777216.0f, 1e20f), R"({"x":16777216.0,"y":1e+20})");
  // The largest and the smallest positive float. The text holds just enough digits to read back as
  // the same float: 1e-45 is nearest to denorm_min, which is about 1.4e-45.
  ExpectWritten(Vector2(std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()),
                R"({"x":3.4028235e+38,"y":1e-45})");
}

TEST(VectorJsonConverterTest, ReadsNamedMembersLeavingMissingOnesZero) {
  EXPECT_EQ(ReadBack<Vector2>(R"({"y":3})"), Vector2(0, 3));
  EXPECT_EQ(ReadBack<Vector3Int>(R"({"x":1,"y":2,"z":3,"w":4})"), Vector3Int(1, 2, 3));
  EXPECT_EQ(ReadBack<Vector4>(R"({"w":-1,"id":"piece","x":0.5})"), Vector4(0.5f, 0, 0, -1));
  // A float component may be written as a whole number or with an exponent; the absent y becomes
  // 0.
  EXPECT_EQ(ReadBack<Vector3>(R"({"x":1E+20,"z":2})"), Vector3(1e20f, 0, 2));
  EXPECT_EQ(ReadBack<Vector2Int>("{}"), Vector2Int(0, 0));
}

TEST(VectorJsonConverterTest, RefusesValuesThatAreNoVector) {
  // 1e39 is a valid double but lies above the float maximum of about 3.4e38, so it must be refused
  // and not become infinity.
  const char* cases[] = {"null", "[1,2]", R"("1,2")", R"({"x":"1"})", R"({"x":null})", R"({"y":1e39})"};
  for (const char* text : cases) {
    EXPECT_THROW(ReadBack<Vector2>(text), VectorJsonError) << text;
  }
  // The limits are missed by one on either side: int ends at 2147483647 and -2147483648. The last
  // value is 2^64 - 1, which would turn into -1 if it were merely cast to a signed type.
  const char* int_cases[] = {R"({"x":1.5})", R"({"y":2147483648})", R"({"y":-2147483649})",
                             R"({"x":18446744073709551615})"};
  for (const char* text : int_cases) {
    EXPECT_THROW(ReadBack<Vector2Int>(text), VectorJsonError) << text;
  }
}

TEST(VectorJsonConverterTest, RefusesToWriteComponentsJsonCannotHold) {
  // JSON has no notation for NaN or infinity, and nlohmann would dump them as null, which the
  // reader refuses.
  EXPECT_THROW(Written(Vector2(std::numeric_limits<float>::quiet_NaN(), 0)), VectorJsonError);
  EXPECT_THROW(Written(Vector3(0, 0, -std::numeric_limits<float>::infinity())), VectorJsonError);
}

TEST(VectorJsonConverterTest, ConvertsExactlyTheFiveVectorTypes) {
  EXPECT_TRUE(VectorJsonConverter::CanConvert<Vector2>());
  EXPECT_TRUE(VectorJsonConverter::CanConvert<Vector2Int>());
  EXPECT_TRUE(VectorJsonConverter::CanConvert<Vector3>());
  EXPECT_TRUE(VectorJsonConverter::CanConvert<Vector3Int>());
  EXPECT_TRUE(VectorJsonConverter::CanConvert<Vector4>());
  EXPECT_FALSE(VectorJsonConverter::CanConvert<Quaternion>());
  EXPECT_FALSE(VectorJsonConverter::CanConvert<engine::Color>());
  EXPECT_TRUE(VectorJsonConverter::CanRead());
  EXPECT_TRUE(VectorJsonConverter::CanWrite());
}

TEST(VectorJsonConverterTest, AnotherTypeIsAnUnexpectedError) {
  // Uses try and catch because the message is compared too. FAIL() returns from the test, so a
  // write that succeeds also skips the read half.
  ordered_json doc;
  try {
    VectorJsonConverter::Write(doc, Quaternion{});
    FAIL() << "wrote a quaternion";
  } catch (const VectorJsonError& e) {
    EXPECT_STREQ(e.what(), "Unexpected Error Occurred");
  }
  try {
    VectorJsonConverter::Read<Quaternion>(ordered_json::parse(R"({"x":1})"));
    FAIL() << "read a quaternion";
  } catch (const VectorJsonError& e) {
    EXPECT_STREQ(e.what(), "Unexpected Error Occurred");
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNumber.h"

namespace {

using nlohmann::json;

// A number its field cannot hold is refused, where the library's own cast is
// undefined; everything else reads as the library reads it.
TEST(JsonNumberTest, ANumberTheFieldCannotHoldIsRefused) {
  const json fields = json::parse(R"({"big":3e60,"huge":1e39,"neg":-2147483649.0,"half":2.5,"n":7})");
  EXPECT_THROW(engine::FieldValue(fields, "big", 0), std::out_of_range);
  EXPECT_THROW(engine::FieldValue(fields, "neg", 0), std::out_of_range);
  EXPECT_THROW(engine::FieldValue(fields, "huge", 0.0f), std::out_of_range);
  EXPECT_THROW(engine::NumberAs<int>(fields.at("big")), std::out_of_range);
  EXPECT_EQ(engine::FieldValue(fields, "huge", 0.0), 1e39) << "a double holds it";
  EXPECT_EQ(engine::FieldValue(fields, "half", 0), 2);
  EXPECT_EQ(engine::FieldValue(fields, "n", 0.0f), 7.0f);
  EXPECT_EQ(engine::FieldValue(json::parse(R"({"m":3.4028235e38})"), "m", 0.0f), std::numeric_limits<float>::max())
      << "the largest float's shortest text, a little above it, rounds to it";
  EXPECT_EQ(engine::FieldValue(fields, "missing", 5), 5);
  EXPECT_EQ(engine::FieldValue(fields, "missing", std::string("x")), "x");
  EXPECT_THROW(engine::FieldValue(json::parse(R"({"n":"7"})"), "n", 0), json::type_error) << "as the library";
}

}  // namespace

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/text/JsonWrite.h"

namespace {

std::string LibraryDump(std::string_view s) {
  return nlohmann::ordered_json(std::string(s)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The hand-written escaper must give the library's text byte for byte: the
// cache and journal files are read back by the library.
TEST(JsonWriteTest, WritesTheLibrarysCompactText) {
  const std::string cases[] = {
      "",
      "plain text",
      "quote \" and backslash \\",
      "\b\f\n\r\t",
      std::string("\x01\x1f\x7f", 3),
      std::string("nul\0inside", 10),
      "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2",
      "/slash/",
  };
  for (const auto& text : cases) {
    std::string out = "[";
    ASSERT_TRUE(engine::AppendJsonString(out, text)) << text;
    EXPECT_EQ(out, "[" + LibraryDump(text)) << text;
  }
}

TEST(JsonWriteTest, TextThatIsNotUtf8IsRefusedOrReplacedAsTheLibraryDoes) {
  const std::string cases[] = {
      "caf\xe9",           // a Latin-1 byte
      "\xc0\xaf",          // an overlong form
      "\xed\xa0\x80",      // a surrogate
      "\xf4\x90\x80\x80",  // above U+10FFFF
      "cut \xe2\x82",      // a sequence cut short
  };
  for (const auto& text : cases) {
    std::string out = "kept";
    EXPECT_FALSE(engine::AppendJsonString(out, text));
    EXPECT_EQ(out, "kept");
    engine::AppendJsonStringReplacing(out, text);
    EXPECT_EQ(out, "kept" + LibraryDump(text));
  }
}

}  // namespace

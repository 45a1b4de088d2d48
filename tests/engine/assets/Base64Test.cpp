/*
 * Checks Base64 encoding and decoding against known pairs, covering each padding length, empty
 * input and bytes outside ASCII, and checks that malformed text gives no value.
 */
#include <gtest/gtest.h>

#include "engine/assets/Base64.h"

namespace {

TEST(Base64Test, KnownTextsRoundTrip) {
  struct Case {
    std::string plain, encoded;
  };
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{std::string("\0\xff\x10", 3), "AP8Q"}}) {
    std::vector<std::uint8_t> bytes(c.plain.begin(), c.plain.end());
    EXPECT_EQ(engine::Base64Encode(bytes), c.encoded);
    EXPECT_EQ(engine::Base64Decode(c.encoded), bytes) << c.encoded;
  }
}

TEST(Base64Test, MalformedTextIsRejected) {
  // Wrong length, too much padding, data after padding, a foreign character, and two padded texts
  // joined.
  for (const char* text : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "Zg==Zg=="}) {
    EXPECT_FALSE(engine::Base64Decode(text).has_value()) << text;
  }
}

}  // namespace

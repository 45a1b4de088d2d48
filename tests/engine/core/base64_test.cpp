#include "engine/core/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64Test, KnownTextsRoundTrip) {
  struct Case {
    std::string plain, encoded;
  };
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{std::string("\0\xff\x10", 3), "AP8Q"}}) {
    EXPECT_EQ(engine::Base64Encode(c.plain), c.encoded);
    EXPECT_EQ(engine::Base64Decode(c.encoded), c.plain) << c.encoded;
  }
}

TEST(Base64Test, MalformedTextIsRejected) {
  for (const char* text : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "Zg==Zg==", "Zm=v", "Zm9v-A=="}) {
    EXPECT_FALSE(engine::Base64Decode(text).has_value()) << text;
  }
}

TEST(Base64Test, SpacesAndLineBreaksAreSkipped) { EXPECT_EQ(engine::Base64Decode(" Zm9v\r\nYmFy\tYQ==\n"), "foobara"); }

// Large texts go through OpenSSL in chunks; the seams must not show.
TEST(Base64Test, ATextLongerThanOneChunkRoundTrips) {
  std::string bytes(3 * (1 << 20) + 7, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
  const std::string text = engine::Base64Encode(bytes);
  EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
  EXPECT_EQ(engine::Base64Decode(text), bytes);
}

}  // namespace

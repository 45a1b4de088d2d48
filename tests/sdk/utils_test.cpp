#include "sdk/util/Utils.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

using QOR::Utils;

TEST(UtilsTest, NumberToUnitTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234", "1.23K"},   {"1000", "1K"},           {"999.999", "999.99"},       {"1,5", "1,5"},
      {"1.5E+07", "15M"},  {"1234567890", "1.23B"},  {"1234567890123", "1.23KB"}, {"10.50", "10.5"},
      {"100", "100"},      {"-123", "-123"},         {"-1234", "-1.23K"},         {"1.5E-05", "0"},
      {"1234,5", "1,23K"}, {"1.2345E+02", "123.45"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(Utils::NumberToUnit(std::string_view(in)), out) << in;
}

TEST(UtilsTest, NumberToUnitOfNumbersUsesFixedInvariantText) {
  EXPECT_EQ(Utils::NumberToUnit(1.5e7), "15M");
  EXPECT_EQ(Utils::NumberToUnit(0.29), "0.29");
  EXPECT_EQ(Utils::NumberToUnit(1234.5f), "1.23K");
  EXPECT_EQ(Utils::NumberToUnit(1e20), "100BB");
}

TEST(UtilsTest, ConvertToKmgAndDecimal2Truncate) {
  const std::tuple<double, int, const char*> kmg[] = {
      {1000, 2, "1K"},     {1500, 2, "1.5K"}, {1999.99, 2, "1.99K"}, {-2500, 2, "-2.5K"},
      {2.5e6, 0, "2.5M"},  {3e9, 0, "3G"},    {4.2e12, 0, "4.2T"},   {5e15, 0, "5000T"},
      {12.345, 1, "12.3"}, {0.29, 2, "0.29"}, {2.5, 0, "2"},         {999, 2, "999"},
  };
  for (auto [v, places, out] : kmg) EXPECT_EQ(Utils::ConvertToKMG(v, places), out) << v;
  EXPECT_DOUBLE_EQ(Utils::Decimal2(0.29), 0.29);
  EXPECT_DOUBLE_EQ(Utils::Decimal2(1.999), 1.99);
  EXPECT_DOUBLE_EQ(Utils::Decimal2(-1.999), -1.99);
}

TEST(UtilsTest, NumberTrimAndLargest) {
  EXPECT_EQ(Utils::NumberTrim("12.0"), "12");
  EXPECT_EQ(Utils::NumberTrim("12.50"), "12.50");
  EXPECT_EQ(Utils::NumberTrim("12"), "12");
  EXPECT_EQ(Utils::largest(2.1f), 3);
  EXPECT_EQ(Utils::largest(2.5f), 3);
  EXPECT_EQ(Utils::largest(3.0f), 3);
  EXPECT_EQ(Utils::largest(-1.5f), -1);
}

TEST(UtilsTest, UrlEncode) {
  EXPECT_EQ(Utils::UrlEncode("a b&\xC3\xA9"), "a+b%26%C3%A9");
  EXPECT_EQ(Utils::UrlEncode("Az09!()*-._"), "Az09!()*-._");
  EXPECT_EQ(Utils::UrlEncode("~/"), "%7E%2F");
}

TEST(UtilsTest, RandomStringAlphabet) {
  engine::Engine engine;
  EXPECT_EQ(Utils::getRandomString(0).size(), 1u);
  const std::string first32 = "abcdefghijklmnopqrstuvwxyzABCDEF";
  for (int i = 0; i < 200; ++i) {
    std::string s = Utils::getRandomString(12);
    ASSERT_EQ(s.size(), 12u);
    EXPECT_NE(first32.find(s[0]), std::string::npos) << s;
    EXPECT_EQ(s.find('0'), std::string::npos) << s;
  }
}

TEST(UtilsTest, GuidShape) {
  std::string id = Utils::getuuId();
  ASSERT_EQ(id.size(), 36u);
  EXPECT_EQ(id[8], '-');
  EXPECT_EQ(id[14], '4');
  EXPECT_NE(Utils::getuuId(), id);
}

TEST(UtilsTest, EpochConversionsRoundWithoutZone) {
  using namespace std::chrono;
  QOR::DateTime t = QOR::kEpoch + seconds{86400} + microseconds{1500};
  EXPECT_EQ(Utils::ToMilliseconds(t), 86400002);  // 86400001.5 to even
  EXPECT_EQ(Utils::ToSeconds(t), 86400);
  EXPECT_EQ(Utils::str(-42), "-42");
}

TEST(UtilsTest, Base64Encodings) {
  EXPECT_EQ(Utils::Base64Encode("hé"), "aMOp");
  EXPECT_EQ(Utils::Base64Encode("hé", Utils::TextEncoding::UTF16LE), "aADpAA==");
  EXPECT_EQ(Utils::Base64Encode("\xFF", Utils::TextEncoding::UTF16LE), "\xFF");
}

TEST(UtilsTest, ComponentHelpers) {
  engine::Engine engine;
  auto* parent = engine::GameObject::Create("Parent");
  for (int i = 0; i < 3; ++i) engine::GameObject::Create("Child")->transform()->SetParent(parent->transform());
  Utils::ClearChildren(parent->transform());
  engine.StepFrames(1);
  EXPECT_EQ(parent->transform()->childCount(), 0);

  struct Marker : engine::Component {};
  Marker* first = Utils::AddComponent<Marker>(parent->transform());
  EXPECT_EQ(Utils::AddComponent<Marker>(parent->transform()), first);
}

}  // namespace

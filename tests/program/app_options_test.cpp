#include <gtest/gtest.h>

#include "program/AppOptions.h"

using namespace zemora;

namespace {

TEST(AppOptionsTest, ReadsEveryOption) {
  std::string error;
  auto o = ParseAppOptions({"--headless", "--seconds", "4.5", "--seed", "9", "--data-dir", "/tmp/d", "--platform",
                            "iphone", "--tap", "540,300@2.5", "--tap", "1,2@0", "--autoplay", "1.5", "--scene", "demo"},
                           error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_DOUBLE_EQ(*o->seconds, 4.5);
  EXPECT_EQ(o->seed, 9u);
  std::string none;
  EXPECT_FALSE(ParseAppOptions({}, none)->seed);
  EXPECT_EQ(o->data_dir, "/tmp/d");
  EXPECT_EQ(o->platform, engine::RuntimePlatform::IPhonePlayer);
  ASSERT_EQ(o->taps.size(), 2u);
  EXPECT_EQ(o->taps[0].screen, (engine::Vector2{540, 300}));
  EXPECT_FLOAT_EQ(o->taps[0].at_seconds, 2.5f);
  EXPECT_FLOAT_EQ(*o->autoplay_seconds, 1.5f);
  EXPECT_EQ(o->scene, "demo");
  EXPECT_EQ(ParseAppOptions({}, none)->scene, "");
}

TEST(AppOptionsTest, RejectsBadInput) {
  const std::vector<std::vector<std::string>> cases = {
      {"--seconds"},       {"--seconds", "x"},        {"--frames", "-3"},  {"--tap", "1,2"},
      {"--tap", "1;2@3"},  {"--platform", "windows"}, {"--what"},          {"--seconds", "1", "--frames", "2"},
      {"--autoplay", "0"}, {"--seed", "-1"},          {"--scene", "game"}, {"--scene"},
  };
  for (const auto& args : cases) {
    std::string error;
    EXPECT_FALSE(ParseAppOptions(args, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

}  // namespace

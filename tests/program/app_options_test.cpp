/*
 * Checks how ParseAppOptions turns command-line words into options and which words it refuses. A
 * refused command line gives a result that tests false and a message in the string passed in. The
 * accepting tests compare single fields and parse an empty list to pin down the defaults. The
 * refusing tests want both the empty result and a message, since either alone would leave the
 * caller without a reason or with options it should not use.
 */
#include <gtest/gtest.h>

#include "program/AppOptions.h"

using namespace zemora;

namespace {

TEST(AppOptionsTest, ReadsEveryOption) {
  std::string error;
  auto o = ParseAppOptions({"--headless",
                            "--seconds",
                            "4.5",
                            "--seed",
                            "9",
                            "--data-dir",
                            "/tmp/d",
                            "--platform",
                            "iphone",
                            "--tap",
                            "540,300@2.5",
                            "--tap",
                            "1,2@0",
                            "--autoplay",
                            "1.5",
                            "--server-url",
                            "http://127.0.0.1:9001",
                            "--network",
                            "off",
                            "--ads",
                            "empty",
                            "--scene",
                            "demo"},
                           error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_DOUBLE_EQ(*o->seconds, 4.5);
  EXPECT_EQ(o->seed, 9u);
  // A second string takes the messages of the short parses below. An empty command line is valid
  // and shows the defaults: a seed and a network setting that test false, ads that fill and an
  // empty scene name.
  std::string none;
  EXPECT_FALSE(ParseAppOptions({}, none)->seed);
  EXPECT_EQ(ParseAppOptions({}, none)->ads, AdFill::Fill);
  EXPECT_EQ(o->ads, AdFill::Empty);
  EXPECT_EQ(ParseAppOptions({"--ads", "fail"}, none)->ads, AdFill::Fail);
  EXPECT_EQ(o->data_dir, "/tmp/d");
  EXPECT_EQ(o->platform, engine::RuntimePlatform::IPhonePlayer);
  ASSERT_EQ(o->taps.size(), 2u);
  EXPECT_EQ(o->taps[0].screen, (engine::Vector2{540, 300}));
  EXPECT_FLOAT_EQ(o->taps[0].at_seconds, 2.5f);
  EXPECT_FLOAT_EQ(*o->autoplay_seconds, 1.5f);
  EXPECT_EQ(o->server_url, "http://127.0.0.1:9001");
  EXPECT_EQ(o->network, false);
  EXPECT_FALSE(ParseAppOptions({}, none)->network);
  EXPECT_EQ(o->scene, "demo");
  EXPECT_EQ(ParseAppOptions({}, none)->scene, "");
  EXPECT_EQ(ParseAppOptions({"--network", "on"}, none)->network, true);
}

// A screenshot is a time and a path parted by a colon: "25.5:out/board.png" gives 25.5 seconds and
// "out/board.png", with the directory kept. Repeated ones stay in order.
TEST(AppOptionsTest, ReadsTheWindowAndScreenshots) {
  std::string error;
  auto o = ParseAppOptions({"--window", "--screenshot", "3:start.png", "--screenshot", "25.5:out/board.png"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->window);
  EXPECT_FALSE(o->headless);
  ASSERT_EQ(o->screenshots.size(), 2u);
  EXPECT_FLOAT_EQ(o->screenshots[0].at_seconds, 3);
  EXPECT_EQ(o->screenshots[0].path, "start.png");
  EXPECT_FLOAT_EQ(o->screenshots[1].at_seconds, 25.5f);
  EXPECT_EQ(o->screenshots[1].path, "out/board.png");
}

TEST(AppOptionsTest, ReadsThePayoutAccountByTheMethodsName) {
  std::string error;
  auto o = ParseAppOptions({"--payout-account", "Pix:123.456.789-00"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->payout_account.type, WithdrawAccountType::Pix);
  EXPECT_EQ(o->payout_account.account, "123.456.789-00");
  auto colons = ParseAppOptions({"--payout-account", "PayPal:a:b@example.com"}, error);
  ASSERT_TRUE(colons) << error;
  EXPECT_EQ(colons->payout_account.account, "a:b@example.com");
  auto plain = ParseAppOptions({}, error);
  EXPECT_EQ(plain->payout_account.type, WithdrawAccountType::PayPal);
  EXPECT_EQ(plain->payout_account.account, "autoplay.player@example.com");
}

TEST(AppOptionsTest, RejectsBadInput) {
  // Each row is a whole command line. Some lack a value or have one that does not read to its end;
  // others read well but are out of range, such as a tap at y 2400 or a port of 0. "nan", "inf"
  // and "1e300" are all readable as doubles, so reading the number is not enough to refuse them.
  // Two rows join options that exclude each other: --seconds with --frames, and --headless with
  // --window. Method names match by case, so "Paypal" fails where "PayPal" passes.
  const std::vector<std::vector<std::string>> cases = {
      {"--seconds"},
      {"--seconds", "x"},
      {"--frames", "-3"},
      {"--tap", "1,2"},
      {"--tap", "1;2@3"},
      {"--platform", "windows"},
      {"--what"},
      {"--seconds", "1", "--frames", "2"},
      {"--autoplay", "0"},
      {"--seed", "-1"},
      {"--server-url"},
      {"--network"},
      {"--network", "yes"},
      {"--ads"},
      {"--ads", "some"},
      {"--screenshot", "3"},
      {"--screenshot", "x:a.png"},
      {"--screenshot", "-1:a.png"},
      {"--screenshot", "3:"},
      {"--headless", "--window"},
      {"--scene", "game"},
      {"--scene"},
      {"--payout-account", "PayPal"},
      {"--payout-account", "PayPal:"},
      {"--payout-account", "Paypal:a@example.com"},
      {"--payout-account", "None:a@example.com"},
      {"--payout-account", "17:a@example.com"},
      {"--seconds", "nan"},
      {"--seconds", "inf"},
      {"--seconds", "1e300"},
      {"--autoplay", "nan"},
      {"--tap", "1,2@inf"},
      {"--tap", "-1,2@1"},
      {"--tap", "1,2400@1"},
      {"--screenshot", "nan:a.png"},
      {"--server-url", "garbage"},
      {"--server-url", "ftp://x"},
      {"--server-url", "HTTP://x"},
      {"--server-url", "http://"},
      {"--server-url", "http:///path"},
      {"--server-url", "http://h:0"},
      {"--server-url", "http://h:99999"},
      {"--server-url", "http://h:"},
      {"--server-url", "http://user:secret@h"},
      {"--server-url", "http://a b"},
      {"--server-url", "http://[::1"},
      {"--data-dir", ""},
  };
  for (const auto& args : cases) {
    // Fresh for each row, so a message left by an earlier row cannot pass for this one.
    std::string error;
    EXPECT_FALSE(ParseAppOptions(args, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

// The address must come back exactly as given, with its port, path or trailing slash. The
// bracketed "[::1]:8787" shows that colons inside the host are not taken for the start of the
// port.
TEST(AppOptionsTest, TakesEveryHttpAddressWithAHost) {
  for (const char* url : {"http://127.0.0.1:9001", "https://api.example.com/v2", "http://[::1]:8787",
                          "http://localhost", "https://h.example.com:443/"}) {
    std::string error;
    auto o = ParseAppOptions({"--server-url", url}, error);
    ASSERT_TRUE(o) << url << ": " << error;
    EXPECT_EQ(o->server_url, url);
  }
}

// The message names what is wrong but never repeats an address, which may hold a password.
TEST(AppOptionsTest, SaysWhatIsWrongWithAnAddress) {
  std::string error;
  EXPECT_FALSE(ParseAppOptions({"--server-url", "http://user:secret@h"}, error));
  EXPECT_NE(error.find("user or password"), std::string::npos) << error;
  EXPECT_EQ(error.find("secret"), std::string::npos) << error;
  // 99999 is above 65535, the highest port number there is.
  EXPECT_FALSE(ParseAppOptions({"--server-url", "http://h:99999"}, error));
  EXPECT_NE(error.find("port"), std::string::npos) << error;
}

}  // namespace

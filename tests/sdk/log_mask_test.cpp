/*
 * Captures the log while the real clients talk to a scripted server, and checks that secrets,
 * tokens and device ids do not reach it whole, although requests and callers still get them
 * unchanged. Serve installs the configuration and creates the clients, so the fixture tests call
 * it first. The remaining tests need no server: they put lines through the account mask directly,
 * or look at what the configuration reports about itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "OpensslCli.h"
#include "WireCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/QORConfig.h"
#include "sdk/device/QORDeviceMgr.h"
#include "sdk/http/HttpStat.h"
#include "sdk/http/RequestFactSources.h"
#include "sdk/http/api/BigData.h"
#include "sdk/http/api/HttpPEV.h"
#include "sdk/util/LogMask.h"
#include "tests/support/FramePump.h"

namespace {

using nlohmann::json;

constexpr const char* kSecret = "app-secret-7f3a9c";
constexpr const char* kDevKey = "af-dev-key-5b1e2d";
constexpr const char* kToken = "user-token-91c4e0aa";

// "abcd****wxyz": the first and last four characters of an id.
std::string PartOf(const std::string& id) { return id.substr(0, 4) + "****" + id.substr(id.size() - 4); }

class LogMaskTest : public ::testing::Test {
 protected:
  void Serve(std::vector<WireCapture::Answer> script) {
    capture_ = std::make_unique<WireCapture>(std::move(script));
    ASSERT_TRUE(capture_->started());
    auto config = std::make_shared<QOR::QORConfig>();
    config->serverUrl = capture_->url();
    config->appKey = "zemora-app-key";
    config->appSecret = kSecret;
    config->afDevKey = kDevKey;
    config->printLog = true;
    QOR::QORConfig::set_Instance(config);
    auto* sdk = engine::GameObject::Create("QORSDK");
    pev_ = sdk->AddComponent<QOR::HttpPEV>();
    stat_ = sdk->AddComponent<QOR::HttpStat>();
    pev_->Init();
    stat_->Init();
    QOR::HandInRequestFacts();
  }

  static std::string LoginAnswer() {
    json data = {
        {"token", kToken}, {"userKey", "u-1"}, {"serverNow", "2026-01-02 03:04:05"}, {"extra", json::object()}};
    return openssl_cli::EncryptForLoopback(json{{"code", 0}, {"msg", ""}, {"data", data}}.dump());
  }

  void ExpectNowhereInTheLog(const std::string& value) {
    // An empty text is found at position 0 of every line, so the search would tell nothing about
    // masking.
    ASSERT_FALSE(value.empty());
    for (const std::string& line : log_.Texts()) EXPECT_EQ(line.find(value), std::string::npos) << line;
  }

  engine::Engine engine_;
  engine::LogCapture log_;
  std::unique_ptr<WireCapture> capture_;
  QOR::HttpPEV* pev_ = nullptr;
  QOR::HttpStat* stat_ = nullptr;
};

TEST_F(LogMaskTest, IdsAndSecretsAreMaskedInTheLogsButSentWhole) {
  Serve({{200, LoginAnswer()}, {200, openssl_cli::EncryptForLoopback(R"({"code":0,"msg":"","data":null})")}});
  bool device_ready = false;
  QOR::QORDeviceMgr::GetUniqueID([&](const std::string&) { device_ready = true; });
  ASSERT_TRUE(engine::testing::PumpUntil(engine_, [&] { return device_ready; }));
  const std::string gaid = QOR::QORDeviceMgr::gaid();
  const std::string android_id = QOR::QORDeviceMgr::androidId();
  ASSERT_GE(gaid.size(), 12u);
  ASSERT_GE(android_id.size(), 12u);

  int logins = 0;
  pev_->Login([&](bool, const std::string&, const QOR::PEVLoginResponse*) { ++logins; });
  ASSERT_TRUE(engine::testing::PumpUntil(engine_, [&] { return logins > 0; }));
  ASSERT_EQ(QOR::HttpPEV::Token(), kToken);
  pev_->UploadAppsflyerID("af-device-1234567");
  QOR::BigData line;
  // The fields are separated by the control character 1. JSON writes it as an escape, which is why
  // the log search below looks for the escaped form on both sides of the shortened android id.
  line.logContent = "2026-01-02\x01" + android_id + "\x01" + gaid + "\x01qor_login";
  int sent = 0;
  stat_->SendEvent(line, [&](bool) { ++sent; });
  // UploadAppsflyerID is given no callback, so its request can only be awaited by count. The
  // statistics callback alone would not prove that all three requests arrived.
  ASSERT_TRUE(engine::testing::PumpUntil(engine_, [&] { return sent > 0 && capture_->Requests().size() >= 3; }));

  ExpectNowhereInTheLog(gaid);
  ExpectNowhereInTheLog(android_id);
  ExpectNowhereInTheLog(kSecret);
  ExpectNowhereInTheLog(kDevKey);
  ExpectNowhereInTheLog(kToken);
  EXPECT_TRUE(log_.Contains("\"googleAdvertisingId\":\"" + PartOf(gaid) + "\""));
  EXPECT_TRUE(log_.Contains("\\u0001" + PartOf(android_id) + "\\u0001")) << "inside a statistics line";
  EXPECT_TRUE(log_.Contains("/pev/afid?data=******"));

  // What the service receives is whole.
  auto requests = capture_->Requests();
  ASSERT_EQ(requests.size(), 3u);
  json login = json::parse(openssl_cli::DecryptFromLoopback(requests[0].body));
  EXPECT_EQ(login["googleAdvertisingId"], gaid);
  EXPECT_EQ(login["androidID"], android_id);
  json stat = json::parse(openssl_cli::DecryptFromLoopback(requests[2].body));
  EXPECT_EQ(stat["logContent"], line.logContent);
}

TEST_F(LogMaskTest, AnErrorAnswerQuotingTheTokenIsMasked) {
  // The login comes first so that the token is already known when the second answer quotes it.
  // Inside free text there is no member name that would mark the value as secret.
  Serve({{200, LoginAnswer()}, {500, openssl_cli::EncryptForLoopback(std::string("bad token ") + kToken)}});
  int calls = 0;
  pev_->Login([&](bool, const std::string&, const QOR::PEVLoginResponse*) { ++calls; });
  ASSERT_TRUE(engine::testing::PumpUntil(engine_, [&] { return calls > 0; }));
  std::string msg;
  pev_->RemoveNotification("daily", [&](bool, const std::string& m) {
    ++calls;
    msg = m;
  });
  // The counter is shared by both requests, so this wait ends at 2.
  ASSERT_TRUE(engine::testing::PumpUntil(engine_, [&] { return calls > 1; }));
  EXPECT_EQ(msg, std::string("bad token ") + kToken) << "the caller gets the answer as it came";
  EXPECT_TRUE(log_.Contains("bad token ******"));
  ExpectNowhereInTheLog(kToken);
}

TEST(AccountMaskTest, AnAccountIsMaskedInEveryFormItIsTypedWhateverItsLength) {
  engine::Engine engine;
  QOR::LogMask::KnowAccount(" a b@example.com ");
  QOR::LogMask::KnowAccount("ab1");
  struct Case {
    const char* line;
    const char* logged;
  } cases[] = {
      {R"("reason": " a b@example.com ")", R"("reason": " ****** ")"},
      {R"("reason": "a b@example.com")", R"("reason": "******")"},
      {"paid ab@example.com", "paid ******"},
      {"a  b@example.com, again", "******, again"},
      {R"({"account":"ab1"})", R"({"account":"******"})"},
      {"|ab1|", "|******|"},
      {"cab12 and ab12", "cab12 and ab12"},  // a short one only as a word of its own
      {"a b1", "******"},
  };
  for (const auto& c : cases) EXPECT_EQ(QOR::LogMask::Known(c.line), c.logged) << c.line;
}

TEST(ConfigurationLogTest, AParseErrorDoesNotQuoteTheSecret) {
  engine::Engine engine;
  engine::LogCapture log;
  auto config = std::make_shared<QOR::QORConfig>();
  QOR::QORConfig::set_Instance(config);
  // The comma after the secret is missing, so parsing fails right behind it, where an error
  // message that quotes its surroundings could carry the secret into the log.
  EXPECT_FALSE(config->InitByJson(R"({"appKey":"k","appSecret":"never-shown-4a7d" "afDevKey":"x"})"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "InitByJson failed"));
  EXPECT_FALSE(log.Contains("never-shown"));
}

TEST(ConfigurationLogTest, TheStartUpLineMasksTheDevKeyAndTheSecrets) {
  QOR::QORConfig c;
  c.appSecret = kSecret;
  c.maxAppKey = "max-key-value";
  c.afDevKey = kDevKey;
  std::string text = c.ToString();
  // The dev key must show up as a mask, whereas the other two values only have to be absent.
  EXPECT_NE(text.find("afDevKey: ******"), std::string::npos) << text;
  EXPECT_EQ(text.find(kDevKey), std::string::npos);
  EXPECT_EQ(text.find(kSecret), std::string::npos);
  EXPECT_EQ(text.find("max-key-value"), std::string::npos);
}

}  // namespace

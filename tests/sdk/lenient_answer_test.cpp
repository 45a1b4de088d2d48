/*
 * Runs the real login and strategy clients against a scripted server whose answers hold members of
 * an unexpected JSON type. Serve encrypts one envelope, installs a configuration that points at
 * the server and then creates the clients, so it must come before Login or Fetch. Those two start
 * a request and pump frames until the callback arrives. The tests then compare the values that
 * were read, the warnings in the log and the number of requests sent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "OpensslCli.h"
#include "WireCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/QORConfig.h"
#include "sdk/http/HttpStrategy.h"
#include "sdk/http/RequestFactSources.h"
#include "sdk/http/api/HttpPEV.h"
#include "tests/support/FramePump.h"

namespace {

using nlohmann::json;

// Answers of the service that carry members of an unexpected JSON type, read
// through the real clients from a server that sends exactly these texts.
class LenientAnswerTest : public ::testing::Test {
 protected:
  void Serve(const json& envelope) {
    capture_ = std::make_unique<WireCapture>(
        std::vector<WireCapture::Answer>{{200, openssl_cli::EncryptForLoopback(envelope.dump())}});
    ASSERT_TRUE(capture_->started());
    auto config = std::make_shared<QOR::QORConfig>();
    config->serverUrl = capture_->url();
    config->appKey = "zemora-app-key";
    config->appSecret = "zemora-app-secret";
    config->printLog = true;
    // The server address exists only once the capture has started, and the configuration holding
    // it is installed before the clients are created and initialised.
    QOR::QORConfig::set_Instance(config);
    auto* sdk = engine::GameObject::Create("QORSDK");
    pev_ = sdk->AddComponent<QOR::HttpPEV>();
    strategy_ = sdk->AddComponent<QOR::HttpStrategy>();
    pev_->Init();
    strategy_->Init();
    QOR::HandInRequestFacts();
  }

  // One login; true when it called back with success.
  bool Login() {
    int calls = 0;
    bool success = false;
    pev_->Login([&](bool ok, const std::string&, const QOR::PEVLoginResponse*) {
      ++calls;
      success = ok;
    });
    EXPECT_TRUE(engine::testing::PumpUntil(engine_, [&] { return calls > 0; }));
    return success;
  }

  // One strategy fetch; its lists when it called back with success.
  std::optional<std::vector<QOR::VokData>> Fetch() {
    int calls = 0;
    std::optional<std::vector<QOR::VokData>> got;
    strategy_->Fetch("codes", [&](bool ok, const std::vector<QOR::VokData>* datas) {
      ++calls;
      // A success with a null list counts as an empty list, so nullopt is left to mean that the
      // fetch failed or never called back.
      if (ok) got = datas ? *datas : std::vector<QOR::VokData>{};
    });
    EXPECT_TRUE(engine::testing::PumpUntil(engine_, [&] { return calls > 0; }));
    return got;
  }

  // The well-formed answer that the login tests bend. A case that changes another member still
  // expects inviteCode "C1" and userType 0 from here.
  static json LoginData() {
    return {{"token", "t-1"},          {"userKey", "u-1"}, {"userType", 0},
            {"inviteCode", "C1"},      {"nickname", ""},   {"serverNow", "2026-01-02 03:04:05"},
            {"country", "US"},         {"region", ""},     {"language", ""},
            {"extra", json::object()}, {"tempInt", 0},     {"remark", ""}};
  }

  // Members are destroyed in reverse order, so the server goes first, then the log capture, and
  // the engine last. The two client pointers below are plain pointers and delete nothing.
  engine::Engine engine_;
  engine::LogCapture log_;
  std::unique_ptr<WireCapture> capture_;
  QOR::HttpPEV* pev_ = nullptr;
  QOR::HttpStrategy* strategy_ = nullptr;
};

struct MemberCase {
  const char* name;
  const char* member;
  json value;
  std::string invite_code;
  int user_type;
  const char* warning;  // names the member that kept its default; "" for none
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

class LoginMemberTest : public LenientAnswerTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(LoginMemberTest, IsReadLenientlyAndTheLoginStands) {
  const MemberCase& c = GetParam();
  json data = LoginData();
  // Only the member under test is replaced, so the token and userKey checks below show that one
  // odd member does not spoil its neighbours.
  data[c.member] = c.value;
  Serve({{"code", 0}, {"msg", ""}, {"data", data}});
  ASSERT_TRUE(Login());
  EXPECT_EQ(QOR::HttpPEV::Token(), "t-1");
  ASSERT_TRUE(QOR::HttpPEV::UserInfo());
  EXPECT_EQ(QOR::HttpPEV::UserInfo()->userKey, "u-1");
  EXPECT_EQ(QOR::HttpPEV::UserInfo()->inviteCode, c.invite_code);
  EXPECT_EQ(QOR::HttpPEV::UserInfo()->userType, c.user_type);
  EXPECT_EQ(capture_->Requests().size(), 1u) << "a readable answer is not retried";
  // An empty warning text means that the value was converted, and then no complaint may appear in
  // the log. Otherwise the quoted member name must appear.
  if (*c.warning) {
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, c.warning));
  } else {
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Warning, "cannot be read"));
  }
}

// Values that convert without loss are taken: 12345 becomes "12345", while "2" and 2.0 become 2.
// The others leave the member at its own default, not at the value in LoginData: 2.5 gives 0 and
// an object gives an empty inviteCode, each with a warning.
INSTANTIATE_TEST_SUITE_P(Answers, LoginMemberTest,
                         ::testing::Values(MemberCase{"NumberIntoText", "inviteCode", 12345, "12345", 0, ""},
                                           MemberCase{"FloatIntoText", "inviteCode", 1.5, "1.5", 0, ""},
                                           MemberCase{"NumericTextIntoInteger", "userType", "2", "C1", 2, ""},
                                           MemberCase{"FloatWithoutFractionIntoInteger", "userType", 2.0, "C1", 2, ""},
                                           MemberCase{"FloatWithAFraction", "userType", 2.5, "C1", 0, "\"userType\""},
                                           MemberCase{"ObjectIntoText", "inviteCode", json{{"code", "C9"}}, "", 0,
                                                      "\"inviteCode\""},
                                           MemberCase{"TextIntoInteger", "userType", "admin", "C1", 0, "\"userType\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LenientAnswerTest, ExtraValuesThatDoNotParseReadAsZeroAndTheTokenIsKept) {
  json data = LoginData();
  // "many" is no number and reads as 0 with a warning, while "3.0" has no fraction and reads as 3.
  data["extra"] = {{"activeDays", "many"}, {"registerDays", "3.0"}, {"createTime", 1798660537}};
  Serve({{"code", 0}, {"msg", ""}, {"data", data}});
  ASSERT_TRUE(Login());
  EXPECT_EQ(QOR::HttpPEV::Token(), "t-1");
  ASSERT_TRUE(QOR::HttpPEV::UserInfo());
  EXPECT_EQ(QOR::HttpPEV::UserInfo()->ActiveDays, 0);
  EXPECT_EQ(QOR::HttpPEV::UserInfo()->RegisterDays, 3);
  EXPECT_DOUBLE_EQ(QOR::HttpPEV::UserInfo()->CreateTimeStamp, 1798660537.0);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "\"activeDays\""));
  EXPECT_EQ(capture_->Requests().size(), 1u);
}

TEST_F(LenientAnswerTest, AStrategyWithANumberValueIsRead) {
  json fields =
      json::array({{{"fkey", "a"}, {"fvalue", 1}, {"tempInt", 0}}, {{"fkey", "b"}, {"fvalue", "x"}, {"tempInt", "0"}}});
  Serve({{"code", 0}, {"msg", ""}, {"data", json::array({{{"vid", 77}, {"fields", fields}}})}});
  const auto fetched = Fetch();
  ASSERT_TRUE(fetched);
  const auto& got = *fetched;
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].vid, "77");
  ASSERT_EQ(got[0].fields.size(), 2u);
  EXPECT_EQ(got[0].fields[0].fvalue, "1");
  EXPECT_EQ(got[0].fields[1].fvalue, "x");
}

TEST_F(LenientAnswerTest, AStrategyListThatCannotBeReadKeepsItsDefaultAndTheRestStands) {
  // The code "0" as text still counts as success, and a numeric msg does no harm. "fields" is a
  // text where a list belongs, so it falls back to an empty list, and vid is kept.
  Serve({{"code", "0"}, {"msg", 404}, {"data", json::array({{{"vid", "v"}, {"fields", "none"}}})}});
  const auto fetched = Fetch();
  ASSERT_TRUE(fetched);
  const auto& got = *fetched;
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].vid, "v");
  EXPECT_TRUE(got[0].fields.empty());
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "\"fields\""));
}

}  // namespace

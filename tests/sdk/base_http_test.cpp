/*
 * Sends requests through a small BaseHttp client and checks that the caller hears of each outcome
 * once, with the right code and text. The fixture starts a peer server, installs a configuration
 * for its address, and then creates and initialises the client; a test may change the token, the
 * timeout or the server after that. SendConfig sends one typed request and steps the engine until
 * its callback has run. The GetObjectTest cases need none of this and check the built query object
 * directly.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "sdk/QORConfig.h"
#include "sdk/http/BaseHttp.h"
#include "sdk/http/RequestFactSources.h"
#include "sdk/http/api/HttpPEV.h"
#include "sdk/util/Crypto.h"
#include "sdk/util/EncryUtil.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerConfig.h"
#include "tests/support/PeerServer.h"

namespace {

using QOR::Json;
namespace Protocol = QOR::Protocol;

// A client shaped like the game configuration client: every fixed header,
// the empty one included.
class TestClient : public QOR::BaseHttp<TestClient> {
 public:
  // The client's own address is passed to both directions, because the AES key and IV are derived
  // from it; client and server must therefore agree on that address's domain.
  std::string Encrypt(const std::string& text) override {
    return QOR::EncryUtil::EncryData(text, BaseUrl, QOR::EncryUtil::EntryType::AES);
  }
  std::string Decrypt(const std::string& text) override {
    return QOR::EncryUtil::DecrypData(text, BaseUrl, QOR::EncryUtil::EntryType::AES);
  }
  // Reads the address and the application's key and secret from the current QORConfig, so the
  // configuration must be installed before this runs. A later change of configuration does not
  // alter the headers set here.
  void Init() {
    BaseUrl = QOR::QORConfig::ServerUrl();
    SetRequestHeader(std::string(Protocol::kHeaderFixed), std::string(Protocol::kHeaderFixedValue));
    // Key and secret are joined with a colon and encoded as one Base64 text after the prefix, as
    // in HTTP Basic credentials.
    SetRequestHeader(std::string(Protocol::kHeaderCredentials),
                     std::string(Protocol::kCredentialsPrefix) +
                         QOR::Crypto::Base64Encode(QOR::QORConfig::AppKey() + ":" + QOR::QORConfig::AppSecret()));
    SetRequestHeader(std::string(Protocol::kHeaderAppVersion), "1.0.0");
    SetRequestHeader(std::string(Protocol::kHeaderEmpty), "");
  }
  using HttpClientBase::BuildGetObject;
};

struct ConfigRequest : QOR::BaseRequestBean {
  std::string appVersion = "1.0.0";
  std::string conversionSource = "organic";
  std::string bizCodes;
  std::string conversionExtra;
  int tempInt = 0;
};
void to_json(Json& j, const ConfigRequest& r) {
  // The cast picks the base overload for the envelope members; passing r itself would call this
  // function again without end.
  to_json(j, static_cast<const QOR::BaseRequestBean&>(r));
  j["appVersion"] = r.appVersion;
  j["conversionSource"] = r.conversionSource;
  j["bizCodes"] = r.bizCodes;
  j["conversionExtra"] = r.conversionExtra;
  j["tempInt"] = r.tempInt;
}

struct ConfigResponse : QOR::BaseResponseBean {
  std::vector<std::string> codes;
};
// Takes the code and message through the base overload, then the list. A failure whose data is
// null or absent leaves codes empty, while an object under data is expected to hold "list", with a
// string "bCode" in each entry.
void from_json(const Json& j, ConfigResponse& r) {
  from_json(j, static_cast<QOR::BaseResponseBean&>(r));
  if (j.contains("data") && j["data"].is_object()) {
    for (auto& entry : j["data"]["list"]) r.codes.push_back(entry["bCode"].get<std::string>());
  }
}

ConfigRequest GameConfigRequest(std::string codes) {
  ConfigRequest r;
  r.new_ = std::string(Protocol::kEnvelopeNew);
  r.method = std::string(Protocol::kMethodGameConfig);
  r.bizCodes = std::move(codes);
  return r;
}

// Counts the calls apart from keeping the last one, so a request that completes twice cannot pass
// as one that completed once.
template <class R>
struct Completions {
  int count = 0;
  bool success = false;
  R last;
};

class BaseHttpTest : public ::testing::Test {
 protected:
  void StartServer(std::vector<std::string> flags = {}) {
    server_ = std::make_unique<PeerServer>(std::move(flags));
    ASSERT_TRUE(server_->started()) << "node tools/peer-server/server.js did not start";
    UseServerUrl(server_->url());
  }
  // The order matters: the configuration comes first because Init reads it, and the token is set
  // last. A test that wants another token must assign it after this call, or it is overwritten.
  void UseServerUrl(const std::string& url) {
    QOR::QORConfig::set_Instance(QOR::testing::PeerConfig(url));
    client_ = engine::GameObject::Create("SDK")->AddComponent<TestClient>();
    client_->Init();
    QOR::HandInRequestFacts();
    QOR::HttpPEV::Token() = "test-user-token";
  }

  // Steps frames until done() holds; the real server needs real time.
  template <class Done>
  void PumpUntil(Done done) {
    engine::testing::PumpUntil(engine_, done);
    engine_.StepFrames(3);  // a second completion would show up here
  }

  Completions<ConfigResponse> SendConfig(const std::string& codes = "module_config,game_records") {
    Completions<ConfigResponse> c;
    // The callback writes to c by reference, so c has to stay alive while frames are pumped; it is
    // returned only after that.
    client_->SendRequest<ConfigResponse>(
        GameConfigRequest(codes), std::string(Protocol::kApiGameConfig),
        [&c](bool ok, const ConfigResponse& r) {
          ++c.count;
          c.success = ok;
          c.last = r;
        },
        Protocol::kMethodBody, QOR::HttpClientBase::RequestTimeoutSeconds());
    PumpUntil([&] { return c.count > 0; });
    return c;
  }

  // Get and Post hand over plain values rather than a typed response, so their outcome is kept in
  // this form.
  struct Generic {
    int count = 0;
    bool success = false;
    std::string msg;
    int code = 0;
    std::string data;
  };
  // The returned callback refers to g, which must outlive the request.
  QOR::OnRequestComlete Record(Generic& g) {
    return [&g](bool ok, const std::string& msg, int code, const std::string& data) {
      ++g.count;
      g.success = ok;
      g.msg = msg;
      g.code = code;
      g.data = data;
    };
  }

  engine::Engine engine_;
  std::unique_ptr<PeerServer> server_;
  TestClient* client_ = nullptr;
};

TEST_F(BaseHttpTest, BodyRequestIsVerifiedAndAnswered) {
  StartServer();
  auto c = SendConfig();
  EXPECT_EQ(c.count, 1);
  EXPECT_TRUE(c.success) << c.last.msg;
  EXPECT_EQ(c.last.code, 0);
  EXPECT_EQ(c.last.codes, (std::vector<std::string>{"module_config", "game_records"}));
}

TEST_F(BaseHttpTest, GetAndPostAreVerifiedAndAnswered) {
  StartServer();
  Generic get, post;
  // Both requests are under way before the first frame is stepped, so the wait below needs both
  // counts.
  client_->Get(Json{{"id", "af-123"}, {"tempInt", 0}}, std::string(Protocol::kApiAfId), Record(get));
  client_->Post(Json{{"id", "af-456"}}, std::string(Protocol::kApiAfId), Record(post));
  PumpUntil([&] { return get.count > 0 && post.count > 0; });
  EXPECT_EQ(get.count, 1);
  EXPECT_TRUE(get.success) << get.msg;
  EXPECT_EQ(get.code, 0);
  // data arrives as JSON text, so a null member is the four letters "null" and not an empty
  // string.
  EXPECT_EQ(get.data, "null");
  EXPECT_EQ(post.count, 1);
  EXPECT_TRUE(post.success) << post.msg;
}

// One way for a request to fail, and what the caller should then see. The expected code is the
// server's own (1005), the HTTP status (503), or -1 when no answer came at all.
struct FailureCase {
  const char* name;
  std::vector<std::string> flags;  // of the peer server
  const char* token;               // the user token sent; null: a valid one
  bool stopServer;                 // the port refuses connections
  int timeoutSeconds;              // 0: the default
  int code;
  const char* msg;  // null: any text
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
class FailureTest : public BaseHttpTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, IsOneFailureWithItsCodeAndText) {
  const FailureCase& c = GetParam();
  StartServer(c.flags);
  // These changes follow StartServer, which sets a valid token and needs a running server.
  // Stopping it afterwards leaves the client with an address that no longer accepts connections.
  if (c.token) QOR::HttpPEV::Token() = c.token;
  if (c.stopServer) server_->Stop();
  // In the Timeout case the client waits 1 second while the server holds its answer for 4000 ms,
  // so the client gives up first.
  if (c.timeoutSeconds) QOR::HttpClientBase::RequestTimeoutSeconds() = c.timeoutSeconds;
  auto r = SendConfig();
  EXPECT_EQ(r.count, 1);
  EXPECT_FALSE(r.success);
  EXPECT_EQ(r.last.code, c.code);
  if (c.msg) {
    EXPECT_EQ(r.last.msg, c.msg);
  } else {
    EXPECT_FALSE(r.last.msg.empty());
  }
}
INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTest,
    ::testing::Values(FailureCase{"ServerRejection", {}, "stale-token", false, 0, 1005, "user token is not valid"},
                      FailureCase{"HttpError", {"--http-error", "503"}, nullptr, false, 0, 503, "injected failure 503"},
                      FailureCase{"RefusedConnection", {}, nullptr, true, 0, -1, nullptr},
                      FailureCase{"Timeout", {"--delay-ms", "4000"}, nullptr, false, 1, -1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseHttpTest, NoNetworkFailsAtOnceWithoutSending) {
  UseServerUrl("http://127.0.0.1:1");  // nothing listens: a sent request would fail differently
  engine::Network::set_internetReachability(engine::NetworkReachability::NotReachable);
  int count = 0;
  ConfigResponse got;
  client_->SendRequest<ConfigResponse>(
      GameConfigRequest("module_config"), std::string(Protocol::kApiGameConfig),
      [&](bool ok, const ConfigResponse& r) {
        ++count;
        EXPECT_FALSE(ok);
        got = r;
      },
      Protocol::kMethodBody, 10);
  // Checked before any frame is stepped: the callback has to run inside SendRequest itself. The
  // frames below then show that it does not run again.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(got.code, -1);
  EXPECT_EQ(got.msg, Protocol::kNoNetworkMessage);
  engine_.StepFrames(5);
  EXPECT_EQ(count, 1);
}

struct UnreadableCase {
  const char* flag;
};
class UnreadableAnswerTest : public BaseHttpTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableAnswerTest, IsOneFailureWithMinusOne) {
  StartServer({GetParam().flag});
  // Opened before the request is sent, so that it sees the decryption error logged while the
  // answer is handled.
  engine::LogCapture log;
  auto c = SendConfig();
  EXPECT_EQ(c.count, 1);
  EXPECT_FALSE(c.success);
  EXPECT_EQ(c.last.code, -1);
  // rfind from position 0 matches only at the start, so the message may go on with details after
  // the fixed text.
  EXPECT_EQ(c.last.msg.rfind(Protocol::kUnreadableAnswerMessage, 0), 0u) << c.last.msg;
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "解密失败："));
}
INSTANTIATE_TEST_SUITE_P(Answers, UnreadableAnswerTest,
                         ::testing::Values(UnreadableCase{"--garbage"}, UnreadableCase{"--wrong-key"}),
                         [](const auto& info) {
                           // Skips the two dashes of the flag; they cannot stay, since a test name
                           // may hold only letters, digits and underscores.
                           return std::string(info.param.flag + 2) == "garbage" ? "Garbage" : "WrongKey";
                         });

TEST_F(BaseHttpTest, ThrowingCallbackIsLoggedAndCalledOnce) {
  StartServer();
  engine::LogCapture log;
  int count = 0;
  client_->SendRequest<ConfigResponse>(
      GameConfigRequest("module_config"), std::string(Protocol::kApiGameConfig),
      [&](bool, const ConfigResponse&) {
        // Counted before the throw, so that a repeated call after the exception would be noticed.
        ++count;
        throw std::runtime_error("caller bug");
      },
      Protocol::kMethodBody, 10);
  PumpUntil([&] { return count > 0; });
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "caller bug"));
}

TEST_F(BaseHttpTest, BodyLogMasksPersonalMembers) {
  UseServerUrl("http://127.0.0.1:1");
  // Changes a copy and installs it, which leaves the configuration object that was current until
  // now as it was.
  auto config = std::make_shared<QOR::QORConfig>(*QOR::QORConfig::Instance());
  config->printLog = true;
  QOR::QORConfig::set_Instance(config);
  engine::LogCapture log;
  client_->Post(Json{{"account", "alice@example.com"}, {"personalId", "X123"}, {"amount", 5}}, "/pev/withdraw",
                nullptr);
  // No frame is stepped before these checks, so the body must be logged during Post. The mask is
  // six asterisks whatever the length of the value.
  EXPECT_FALSE(log.Contains("alice@example.com"));
  EXPECT_FALSE(log.Contains("X123"));
  EXPECT_TRUE(log.Contains("\"account\":\"******\""));
}

struct DropCase {
  Json data;
  bool keeps_new;
  bool keeps_method;
  std::string wrapper_tail;  // after "/x?"
};

TEST(GetObjectTest, DropsEmptyEnvelopeMembersAndWrapsTheRest) {
  // The object and its query text differ for a null "method": the member is dropped, yet "method="
  // stays in the text. A null or empty "new" leaves both. Members keep the order they were given
  // in, and true is written as "True".
  const DropCase cases[] = {
      {Json{{"random", "7"}, {"new", nullptr}, {"method", nullptr}, {"a", 1}}, false, false, "random=7&method=&a=1"},
      {Json{{"random", "7"}, {"new", ""}, {"method", "m"}}, false, true, "random=7&method=m"},
      {Json{{"random", "7"}, {"new", "1"}, {"flag", true}}, true, false, "random=7&new=1&flag=True"},
  };
  for (const auto& c : cases) {
    Json object = TestClient::BuildGetObject(c.data, "/x");
    EXPECT_EQ(object.contains("new"), c.keeps_new) << c.data;
    EXPECT_EQ(object.contains("method"), c.keeps_method) << c.data;
    EXPECT_EQ(object["wrap"], "/x?" + c.wrapper_tail);
    EXPECT_EQ(object["tag"], "get");
  }
}

TEST(GetObjectTest, NullDataAddsANonce) {
  Json object = TestClient::BuildGetObject(nullptr, "/x");
  ASSERT_TRUE(object.contains("random"));
  // The nonce cannot be known beforehand, so the query is compared with the value found in the
  // object itself.
  EXPECT_EQ(object["wrap"], "/x?random=" + object["random"].get<std::string>());
}

}  // namespace

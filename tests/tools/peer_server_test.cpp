/*
 * Runs the real peer server under node and checks which requests it refuses, and what it remembers
 * after a restart. Requests start from one valid template, are signed and encrypted here, and
 * travel through the engine's own web request while frames are pumped. The verdict is read twice:
 * from the code in the decrypted answer, and from the server's state, asked over its plain control
 * path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "sdk/util/Crypto.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerServer.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;

// The payload key of every loopback address: the halves of the MD5 of its
// registrable domain, which is empty.
const std::string kKey = "d41d8cd98f00b204";
const std::string kIv = "e9800998ecf8427e";

// Base64 goes on after the cipher, so the body is text; Send undoes the two in reverse order.
std::string Encrypt(const std::string& plain) {
  return QOR::Crypto::Base64Encode(QOR::Crypto::AesCbcEncrypt(plain, kKey, kIv));
}

// A request written out by hand, so that each case can spoil one part of it.
struct Request {
  std::string method = "POST";
  // A list and not a map, because the order of the headers is itself under test.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string plain;
  std::string body;  // empty: the encrypted plain text

  std::string& Header(const std::string& name) {
    for (auto& [n, v] : headers) {
      if (n == name) return v;
    }
    // Throws rather than adding the header, so a misspelt name in a case cannot pass for a spoiled
    // one.
    throw std::out_of_range(name);
  }
  void Drop(const std::string& name) {
    std::erase_if(headers, [&](auto& h) { return h.first == name; });
  }
};

// A token-free call that the server records: the attribution id.
Request ValidRequest(json members = {{"random", "123"}, {"tag", "post"}, {"api", "/pev/afid"}, {"id", "af-1"}}) {
  Request r;
  // The signature below covers this plain text, not the encrypted body, so text and signature must
  // change together unless a case wants them to differ.
  r.plain = members.dump();
  r.headers = {{"Content-Type", "text/plain; charset=utf-8"},
               {"Authorization", "Basic " + QOR::Crypto::Base64Encode("zemora-app-key:zemora-app-secret")},
               {"token", "test-user-token"},
               {"X-Af-Source", "organic"},
               {"X-Version-Name", "1.0.0"},
               {"X-Platform", "android"},
               {"X-Nonce", "0123456789abcdef0123456789abcdef"},
               {"X-Sign", QOR::Crypto::Md5Hex(r.plain)}};
  return r;
}

// The envelope the server at url answers r with, decrypted.
json Send(engine::Engine& engine, const std::string& url, const Request& r) {
  engine::WebRequest request(url + "/pev/afid", r.method);
  for (const auto& [name, value] : r.headers) request.SetRequestHeader(name, value);
  request.set_bodyText(r.body.empty() ? Encrypt(r.plain) : r.body);
  auto op = request.Send();
  // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
  // void.
  EXPECT_TRUE(engine::testing::PumpUntil(engine, [&] { return op->isDone(); }));
  std::string plain = QOR::Crypto::AesCbcDecrypt(QOR::Crypto::Base64Decode(op->text()), kKey, kIv);
  // With exceptions turned off, text that is not JSON gives a discarded value instead of a throw
  // here.
  return json::parse(plain, nullptr, false);
}

// One way to spoil a valid request, and the code the server must answer it with. The name also
// becomes the end of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct RefusalCase {
  const char* name;
  std::function<void(Request&)> spoil;
  int code;
};
// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the struct's bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class PeerServerRefusalTest : public ::testing::TestWithParam<RefusalCase> {
 protected:
  // A fatal failure in SetUp keeps the test body from running against a server that is not there.
  void SetUp() override { ASSERT_TRUE(server_.started()) << "node tools/peer-server/server.js did not start"; }

  json Send(const Request& r) { return ::Send(engine_, server_.url(), r); }
  json Recorded() const { return json::parse(server_.State())["appsflyerIds"]; }

  engine::Engine engine_;
  PeerServer server_;
};

// Runs once without a parameter, so GetParam must not be called here. It shows that the untouched
// template is accepted, which ties each refusal below to the one thing its case changes.
TEST_F(PeerServerRefusalTest, AWellFormedCallIsAnsweredAndRecorded) {
  json answer = Send(ValidRequest());
  EXPECT_EQ(answer["code"], 0) << answer;
  EXPECT_EQ(Recorded(), json::array({"af-1"}));
}

TEST_P(PeerServerRefusalTest, IsRefusedWithItsCodeAndNotRecorded) {
  Request r = ValidRequest();
  GetParam().spoil(r);
  json answer = Send(r);
  EXPECT_EQ(answer["code"], GetParam().code) << answer;
  // A refusal must also leave no trace: the id is recorded only by an accepted call.
  EXPECT_EQ(Recorded(), json::array());
}

// Replaces the members; the signature follows them, so only the envelope is wrong.
std::function<void(Request&)> Members(std::string plain) {
  // Captures the text by value, since the returned function runs long after this call has ended.
  return [plain](Request& r) {
    r.plain = plain;
    r.Header("X-Sign") = QOR::Crypto::Md5Hex(plain);
  };
}

// The codes group the cases by what is wrong: 1001 for headers, 1002 for the signature, 1000 for a
// body that does not decrypt, 1003 for the envelope or HTTP method, 1004 for an unknown call and
// 1005 for the token. The swap in HeadersOutOfOrder exchanges Authorization and token, leaving
// both values correct.
INSTANTIATE_TEST_SUITE_P(
    Requests, PeerServerRefusalTest,
    ::testing::Values(
        RefusalCase{"FixedHeaderWrong", [](Request& r) { r.Header("Content-Type") = "application/json"; }, 1001},
        RefusalCase{"CredentialsWrong",
                    [](Request& r) { r.Header("Authorization") = "Basic " + QOR::Crypto::Base64Encode("a:b"); }, 1001},
        RefusalCase{"TokenHeaderMissing", [](Request& r) { r.Drop("token"); }, 1001},
        RefusalCase{"PlatformWrong", [](Request& r) { r.Header("X-Platform") = "windows"; }, 1001},
        RefusalCase{"NonceWrong", [](Request& r) { r.Header("X-Nonce") = "12345"; }, 1001},
        RefusalCase{"HeadersOutOfOrder", [](Request& r) { std::swap(r.headers[1], r.headers[2]); }, 1001},
        RefusalCase{"SignatureWrong", [](Request& r) { r.Header("X-Sign") = QOR::Crypto::Md5Hex("other"); }, 1002},
        RefusalCase{"PayloadNotEncrypted", [](Request& r) { r.body = "not an encrypted payload"; }, 1000},
        RefusalCase{"EnvelopeNotJson", Members("not json"), 1003},
        RefusalCase{"EnvelopeNotAnObject", Members("[1,2]"), 1003},
        RefusalCase{"EnvelopeRandomWrong", Members(R"({"random":"x1","tag":"post","api":"/pev/afid","id":"a"})"), 1003},
        RefusalCase{"TypedEnvelopeWithoutMethod", Members(R"({"random":"1","new":"1"})"), 1003},
        RefusalCase{"MethodNotSpoken", [](Request& r) { r.method = "PUT"; }, 1003},
        RefusalCase{"UnknownCall", Members(R"({"random":"1","tag":"post","api":"/pev/afid-nothing","id":"a"})"), 1004},
        RefusalCase{"UnknownTypedMethod", Members(R"({"random":"1","new":"1","method":"nothing"})"), 1004},
        RefusalCase{"TokenNotValid",
                    [](Request& r) {
                      // Members builds a function that is applied to r at once. The call is
                      // switched because the template's own needs no valid token; the token is not
                      // part of the signed text, so changing it afterwards keeps the signature
                      // right.
                      Members(R"({"random":"1","tag":"post","api":"/pev/withdraw/record"})")(r);
                      r.Header("token") = "stale-token";
                    },
                    1005}),
    [](const auto& info) { return std::string(info.param.name); });

// A typed call of the user service with the user token given.
Request TypedRequest(json members, const std::string& token) {
  // ValidRequest signs whatever members it is given, so the result is already consistent. The
  // extra header is appended behind the template's, whose order stays intact.
  Request r = ValidRequest(std::move(members));
  r.Header("token") = token;
  r.headers.emplace_back("X-App-Version", "1.0.0");
  return r;
}

Request Withdraw(const std::string& orderId, const std::string& paymentType = "Paypal",
                 const std::string& token = "test-user-token") {
  return TypedRequest({{"random", "7"},
                       {"new", "1"},
                       {"method", "withdraw"},
                       {"typeCode", 7},
                       {"amount", 5},
                       {"paymentType", paymentType},
                       {"account", "alice@example.com"},
                       {"orderId", orderId}},
                      token);
}

// Serves the tests as a probe for a token: 0 means accepted, 1005 refused.
Request RecordsQuery(const std::string& token) {
  return TypedRequest(
      {{"random", "8"}, {"tag", "post"}, {"api", "/pev/withdraw/record"}, {"assetsType", "8"}, {"typeCode", "7"}},
      token);
}

// A service that keeps its state in a file, started again on it.
class PeerServerStateTest : public ::testing::Test {
 protected:
  void Start() {
    // The new server is constructed before the assignment destroys the old one, so a test calls
    // Stop before starting again; otherwise two processes would share the state file.
    server_ = std::make_unique<PeerServer>(std::vector<std::string>{"--state", file_});
    ASSERT_TRUE(server_->started()) << "node tools/peer-server/server.js did not start";
  }
  json Send(const Request& r) { return ::Send(engine_, server_->url(), r); }
  json State() const { return json::parse(server_->State()); }
  std::string LogIn() {
    // The device id is fixed and the token empty, so each login asks for the same user without
    // proving an earlier one.
    json answer = Send(TypedRequest({{"random", "9"}, {"new", "1"}, {"method", "login"}, {"batId", "device-1"}}, ""));
    return answer["data"]["token"].get<std::string>();
  }

  // The order of these members matters: file_ is built from folder_, and server_, declared last,
  // is destroyed first, so the process has ended before its folder is removed.
  engine::testing::TempFolder folder_;
  std::string file_ = folder_.File("peer.state.json");
  engine::Engine engine_;
  std::unique_ptr<PeerServer> server_;
};

TEST_F(PeerServerStateTest, AnOrderIsPaidOnceAcrossARestart) {
  Start();
  EXPECT_EQ(Send(Withdraw("order-1"))["code"], 0);
  server_->Stop();
  Start();
  json again = Send(Withdraw("order-1"));
  EXPECT_EQ(again["code"], 0);
  // Both payouts answer 0; only this message tells the repeat from the first.
  EXPECT_EQ(again["msg"], "order already paid");
  json paid = State()["withdraws"];
  // Fatal, because the next line reads element 0.
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0]["orderId"], "order-1");
}

TEST_F(PeerServerStateTest, UsersAndTokensOutliveARestartUntilTheyAreExpired) {
  Start();
  const std::string token = LogIn();
  const std::string user = State()["users"]["device-1"]["userKey"];
  server_->Stop();
  Start();
  EXPECT_EQ(Send(RecordsQuery(token))["code"], 0);
  // Only the length is compared, so a newly issued token passes as well as the earlier one.
  EXPECT_EQ(LogIn().size(), token.size());
  EXPECT_EQ(State()["users"]["device-1"]["userKey"], user) << "the same user, not a new one";

  // The answer is compared as raw text, so its spacing counts too.
  ASSERT_EQ(server_->Control(R"({"expireTokens": true})"), R"({"ok":true})");
  EXPECT_EQ(Send(RecordsQuery(token))["code"], 1005);
  EXPECT_EQ(Send(RecordsQuery("test-user-token"))["code"], 0) << "a token of the command line is not handed out";
  server_->Stop();
  Start();
  // The token is still refused after another restart, so its expiry outlives the process as the
  // token did before.
  EXPECT_EQ(Send(RecordsQuery(token))["code"], 1005);
}

TEST(PeerServerPayoutTest, APaymentTypeThatIsNoChannelIsRefused) {
  engine::Engine engine;
  PeerServer server;
  ASSERT_TRUE(server.started());
  // "error" stands in the payment type's place while the rest of the withdrawal is unchanged. The
  // refusal must also leave the list of withdrawals empty.
  json answer = Send(engine, server.url(), Withdraw("order-2", "error"));
  EXPECT_EQ(answer["code"], 2008) << answer;
  EXPECT_TRUE(json::parse(server.State())["withdraws"].empty());
}

}  // namespace

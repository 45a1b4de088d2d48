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

namespace {

using nlohmann::json;

// The payload key of every loopback address: the halves of the MD5 of its
// registrable domain, which is empty.
const std::string kKey = "d41d8cd98f00b204";
const std::string kIv = "e9800998ecf8427e";

std::string Encrypt(const std::string& plain) {
  return QOR::Crypto::Base64Encode(QOR::Crypto::AesCbcEncrypt(plain, kKey, kIv));
}

// A request written out by hand, so that each case can spoil one part of it.
struct Request {
  std::string method = "POST";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string plain;
  std::string body;  // empty: the encrypted plain text

  std::string& Header(const std::string& name) {
    for (auto& [n, v] : headers) {
      if (n == name) return v;
    }
    throw std::out_of_range(name);
  }
  void Drop(const std::string& name) {
    std::erase_if(headers, [&](auto& h) { return h.first == name; });
  }
};

// A token-free call that the server records: the attribution id.
Request ValidRequest(json members = {{"random", "123"}, {"tag", "post"}, {"api", "/pev/afid"}, {"id", "af-1"}}) {
  Request r;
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

struct RefusalCase {
  const char* name;
  std::function<void(Request&)> spoil;
  int code;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class PeerServerRefusalTest : public ::testing::TestWithParam<RefusalCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.started()) << "node tools/peer-server/server.js did not start"; }

  // The envelope the server answers with, decrypted.
  json Send(Request r) {
    engine::WebRequest request(server_.url() + "/pev/afid", r.method);
    for (const auto& [name, value] : r.headers) request.SetRequestHeader(name, value);
    request.set_bodyText(r.body.empty() ? Encrypt(r.plain) : r.body);
    auto op = request.Send();
    EXPECT_TRUE(engine::testing::PumpUntil(engine_, [&] { return op->isDone(); }));
    std::string plain = QOR::Crypto::AesCbcDecrypt(QOR::Crypto::Base64Decode(op->text()), kKey, kIv);
    return json::parse(plain, nullptr, false);
  }
  json Recorded() const { return json::parse(server_.State())["appsflyerIds"]; }

  engine::Engine engine_;
  PeerServer server_;
};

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
  EXPECT_EQ(Recorded(), json::array());
}

// Replaces the members; the signature follows them, so only the envelope is wrong.
std::function<void(Request&)> Members(std::string plain) {
  return [plain](Request& r) {
    r.plain = plain;
    r.Header("X-Sign") = QOR::Crypto::Md5Hex(plain);
  };
}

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
                      Members(R"({"random":"1","tag":"post","api":"/pev/withdraw/record"})")(r);
                      r.Header("token") = "stale-token";
                    },
                    1005}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

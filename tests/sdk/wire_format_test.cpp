#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "OpensslCli.h"
#include "WireCapture.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sdk/QORConfig.h"
#include "sdk/device/QORDeviceMgr.h"
#include "sdk/http/HttpStat.h"
#include "sdk/http/RequestFactSources.h"
#include "sdk/http/api/HttpPEV.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/tracking/BigDataManager.h"
#include "tests/support/FramePump.h"

// Known answers for the wire format: each expected request is written out
// here from the protocol's texts and encrypted, hashed and encoded with the
// openssl command line, then compared byte for byte with what the client put
// on the wire. Nothing of the client's own building, cipher or hashing is used.
namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

std::string Base64(const std::string& text) { return openssl_cli::Run("base64 -A", text); }

std::string UrlSafe(std::string base64) {
  while (!base64.empty() && base64.back() == '=') base64.pop_back();
  for (char& c : base64) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return base64;
}

std::string FromUrlSafe(std::string text) {
  for (char& c : text) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (text.size() % 4 != 0) text += '=';
  return text;
}

// The JSON string escapes the protocol's texts need: quotes, line breaks and
// the statistics separators.
std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\x01') {
      out += "\\u0001";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The nonce texts of the protocol: 0..999998 in decimal.
bool IsNonce(const std::string& text) {
  return std::regex_match(text, std::regex("0|[1-9][0-9]{0,5}")) && std::stoi(text) <= 999998;
}

class WireFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(capture_.started());
    auto config = std::make_shared<QOR::QORConfig>();
    config->serverUrl = capture_.url();
    config->appKey = "zemora-app-key";
    config->appSecret = "zemora-app-secret";
    QOR::QORConfig::set_Instance(config);
    auto* sdk = engine::GameObject::Create("QORSDK");
    pev_ = sdk->AddComponent<QOR::HttpPEV>();
    stat_ = sdk->AddComponent<QOR::HttpStat>();
    pev_->Init();
    stat_->Init();
    QOR::HandInRequestFacts();
    bool ready = false;
    QOR::QORDeviceMgr::GetUniqueID([&](const std::string&) { ready = true; });
    ASSERT_TRUE(engine::testing::PumpUntil(engine_, [&] { return ready; }));
  }

  WireCapture::Request Only() {
    EXPECT_TRUE(engine::testing::PumpUntil(engine_, [&] { return !capture_.Requests().empty(); }));
    auto requests = capture_.Requests();
    EXPECT_EQ(requests.size(), 1u);
    return requests.empty() ? WireCapture::Request{} : requests[0];
  }

  // The protocol's headers of a request, in the order sent; the transport's
  // own (Host, Accept, Content-Length) are left out.
  static Headers ProtocolHeaders(const WireCapture::Request& r) {
    static const std::vector<std::string> names = {"content-type", "authorization", "x-app-version",
                                                   "token",        "x-af-source",   "x-version-name",
                                                   "x-platform",   "x-nonce",       "x-sign"};
    Headers out;
    for (const auto& [name, value] : r.headers) {
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (std::find(names.begin(), names.end(), lower) != names.end()) out.emplace_back(name, value);
    }
    return out;
  }

  // The user service's headers, as its Init and every request set them.
  static Headers ExpectedHeaders(const std::string& token, const std::string& sign) {
    return {{"Content-Type", "text/plain; charset=utf-8"},
            {"Authorization", "Basic " + Base64("zemora-app-key:zemora-app-secret")},
            {"X-App-Version", engine::Application::version()},
            {"token", token},
            {"X-Af-Source", "Organic"},
            {"X-Version-Name", QOR::QORDeviceMgr::VersionName()},
            {"X-Platform", "android"},
            {"X-Nonce", ""},  // checked apart: an MD5 of the device id and a fresh random number
            {"X-Sign", sign}};
  }

  static void ExpectHeaders(const WireCapture::Request& r, Headers expected) {
    Headers sent = ProtocolHeaders(r);
    ASSERT_EQ(sent.size(), expected.size());
    EXPECT_TRUE(std::regex_match(sent[7].second, std::regex("[0-9a-f]{32}"))) << sent[7].second;
    sent[7].second.clear();
    EXPECT_EQ(sent, expected);
  }

  engine::Engine engine_;
  WireCapture capture_;
  QOR::HttpPEV* pev_ = nullptr;
  QOR::HttpStat* stat_ = nullptr;
};

TEST_F(WireFormatTest, ALoginIsOneEncryptedEnvelopeSignedOverItsPlainJson) {
  pev_->Login(nullptr);
  WireCapture::Request r = Only();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target, "/");
  std::string sent = openssl_cli::DecryptFromLoopback(r.body);

  std::smatch m;
  ASSERT_TRUE(std::regex_search(sent, m, std::regex(R"re(^\{"random":"([0-9]+)")re"))) << sent;
  std::string nonce = m[1];
  EXPECT_TRUE(IsNonce(nonce)) << nonce;
  ASSERT_TRUE(std::regex_search(sent, m, std::regex(R"re("timezone":"([^"]*)")re")));
  std::string zone = m[1];
  EXPECT_TRUE(std::regex_match(zone, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)"))) << zone;

  using D = QOR::QORDeviceMgr;
  std::string expected = "{\"random\":\"" + nonce +
                         "\",\"new\":\"1\",\"method\":\"login\",\"googleAdvertisingId\":" + JsonText(D::gaid()) +
                         ",\"oaid\":" + JsonText(D::oaid()) + ",\"batId\":" + JsonText(D::privateId()) +
                         ",\"androidID\":" + JsonText(D::androidId()) + ",\"deviceNumber\":" + JsonText(D::imei()) +
                         ",\"country\":" + JsonText(D::country()) + ",\"timezone\":" + JsonText(zone) +
                         ",\"idfa\":" + JsonText(D::idfa()) + ",\"idfv\":" + JsonText(D::idfv()) + ",\"tempInt\":0}";
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(r.body, openssl_cli::EncryptForLoopback(expected));
  ExpectHeaders(r, ExpectedHeaders("", openssl_cli::Md5(expected)));
}

TEST_F(WireFormatTest, AGetCarriesItsMembersAndTheirWrapperInTheAddress) {
  QOR::HttpPEV::Token() = "user-token-1";
  pev_->UploadAppsflyerID("af-device-1");
  WireCapture::Request r = Only();
  EXPECT_EQ(r.method, "GET");
  const std::string prefix = "/pev/afid?data=";
  ASSERT_EQ(r.target.rfind(prefix, 0), 0u) << r.target;
  std::string sent = openssl_cli::DecryptFromLoopback(FromUrlSafe(r.target.substr(prefix.size())));

  std::smatch m;
  ASSERT_TRUE(std::regex_search(sent, m, std::regex("&random=([0-9]+)&"))) << sent;
  std::string nonce = m[1];
  EXPECT_TRUE(IsNonce(nonce)) << nonce;
  std::string members = "id=af-device-1&tempInt=0&random=" + nonce;
  std::string expected = members + "&wrap=/pev/afid?" + members + "&tag=get&";
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(r.target, prefix + UrlSafe(openssl_cli::EncryptForLoopback(expected)));
  // The attribution id path carries no user token.
  ExpectHeaders(r, ExpectedHeaders("", openssl_cli::Md5(expected)));
}

TEST_F(WireFormatTest, AStatisticsLineHoldsItsFieldsInOrderWithTheTimeInUtcPlusEight) {
  // Local time five and a half hours east of UTC: 10:20:30 there is 04:50:30
  // UTC, so 12:50:30 at UTC+8.
  setenv("TZ", "IST-5:30", 1);
  tzset();
  QOR::BigDataManager::options().now = [] {
    using namespace std::chrono;
    return QOR::DateTime(sys_days(year{2026} / March / 4) + hours(10) + minutes(20) + seconds(30));
  };
  QOR::Analytics::TrackImmediately("wire_event", 7, "v1", 2, "m1", QOR::StringDictionary{{"a", "1"}});
  WireCapture::Request r = Only();
  std::string sent = openssl_cli::DecryptFromLoopback(r.body);
  unsetenv("TZ");
  tzset();

  std::smatch m;
  ASSERT_TRUE(std::regex_search(sent, m, std::regex(R"re(^\{"random":"([0-9]+)")re"))) << sent;
  std::string nonce = m[1];
  std::string logged = nlohmann::json::parse(sent)["logContent"];
  std::vector<std::string> parts;
  for (std::size_t at = 0, next;; at = next + 1) {
    next = logged.find('\x01', at);
    parts.push_back(logged.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
  }
  ASSERT_EQ(parts.size(), 29u);
  std::string uuid = parts[20];
  EXPECT_TRUE(std::regex_match(uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));

  using D = QOR::QORDeviceMgr;
  auto text = [](const std::string& v) { return v.empty() ? std::string("-") : v; };
  auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  std::vector<std::string> fields = {"2026-03-04 12:50:30",
                                     "2026-03-04",
                                     "5",
                                     "2.8.3",
                                     text(D::VersionCode()),
                                     text(D::VersionName()),
                                     "13",
                                     "13",
                                     text(D::imei()),
                                     text(D::androidId()),
                                     text(D::gaid()),
                                     text(D::privateId()),
                                     "zemora-app-key",
                                     "-",
                                     "wire_event",
                                     "{\n  \"a\": \"1\",\n  \"vid\": \"0\"\n}",
                                     "v1",
                                     "2",
                                     "m1",
                                     "7",
                                     uuid,
                                     text(D::oaid()),
                                     "-",
                                     text(D::idfa()),
                                     text(D::idfv()),
                                     flag(D::isVpn()),
                                     flag(D::IsEmulator()),
                                     flag(D::isNetAgency()),
                                     flag(D::isRoot())};
  std::string line;
  for (const auto& f : fields) line += (line.empty() ? "" : "\x01") + f;
  std::string expected = "{\"random\":\"" + nonce +
                         "\",\"new\":\"1\",\"method\":\"stat\",\"cst\":\"zemora\",\"tableName\":\"qor_event\","
                         "\"versioncode\":13,\"logContent\":" +
                         JsonText(line) + "}";
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(r.body, openssl_cli::EncryptForLoopback(expected));
  EXPECT_EQ(ProtocolHeaders(r).back(), (std::pair<std::string, std::string>{"X-Sign", openssl_cli::Md5(expected)}));
}

}  // namespace

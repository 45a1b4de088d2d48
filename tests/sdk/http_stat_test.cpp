/*
 * Sends statistics records through the real client to a test server and checks what the callback
 * reports and what the server has stored. Another test checks which address the client picks and
 * which key it encrypts with. The configuration must be in place before the client is used,
 * because the address comes from there and the key follows from the address.
 */
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "sdk/util/EncryUtil.h"

namespace {

using nlohmann::json;

class HttpStatTest : public ServiceFixture {
 protected:
  // Returns how often the callback had run when the wait ended. If it never ran, ok keeps its
  // start value, so each caller starts it at the opposite of what it expects.
  int Send(QOR::BigData& data, bool& ok) {
    int calls = 0;
    stat_->SendEvent(data, [&](bool success) {
      ++calls;
      ok = success;
    });
    PumpUntil([&] { return calls > 0; });
    return calls;
  }
};

TEST_F(HttpStatTest, RecordWithoutStatisticsAddressIsStoredByTheServer) {
  StartServer();
  EXPECT_EQ(stat_->BaseUrl, server_->url());
  QOR::BigData data;
  data.method = "something else";
  data.tableName = "event_log";
  data.versioncode = 13;
  data.logContent = "2024-05-01 12:00:00|5|2.8.3|level_start";
  bool ok = false;
  ASSERT_EQ(Send(data, ok), 1);
  EXPECT_TRUE(ok);
  EXPECT_EQ(data.method, "stat");
  EXPECT_EQ(data.new_, "1");
  EXPECT_EQ(ServerState()["stats"], json::parse(R"([{"cst":"zemora","tableName":"event_log","versioncode":13,
      "logContent":"2024-05-01 12:00:00|5|2.8.3|level_start"}])"));
}

TEST_F(HttpStatTest, NonZeroCodeReportsFalse) {
  StartServer();
  QOR::BigData data;
  data.tableName = "event_log";
  data.versioncode = 14;  // the service takes 13 and 15 only
  data.logContent = "x";
  bool ok = true;
  ASSERT_EQ(Send(data, ok), 1);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(ServerState()["stats"].empty());
}

struct AddressCase {
  std::string statUrl;
  std::string baseUrl;
};

TEST_F(HttpStatTest, StatisticsAddressAndItsKeyWhenSetElseTheServers) {
  // An empty statUrl falls back to the server address, a bare host gains the https scheme, and
  // http becomes https. The key depends on that finished address, so encrypting with c.baseUrl
  // must give the same text as the client.
  for (const AddressCase& c : {AddressCase{"", "https://api.zemora.com"},
                               AddressCase{"stats.zemora-metrics.net", "https://stats.zemora-metrics.net"},
                               AddressCase{"http://log.example.org", "https://log.example.org"}}) {
    Configure("api.zemora.com", [&](QOR::QORConfig& config) { config.statUrl = c.statUrl; });
    EXPECT_EQ(stat_->BaseUrl, c.baseUrl) << c.statUrl;
    EXPECT_EQ(stat_->Encrypt("{}"), QOR::EncryUtil::EncryData("{}", c.baseUrl, QOR::EncryUtil::EntryType::AES));
  }
  // Different domains, different keys.
  EXPECT_NE(QOR::EncryUtil::EncryData("{}", "https://api.zemora.com", QOR::EncryUtil::EntryType::AES),
            QOR::EncryUtil::EncryData("{}", "https://log.example.org", QOR::EncryUtil::EntryType::AES));
}

}  // namespace

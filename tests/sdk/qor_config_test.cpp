/*
 * Checks how the shared configuration record is loaded, replaced, read and printed. Some tests
 * start an engine on a chosen resources folder, so that the static accessors read from there;
 * others build a record and hand it to set_Instance, after which the accessors read that same
 * object. Where log lines are checked, the capture is opened before the call that should write
 * them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/QORConfig.h"
#include "sdk/util/EncryUtil.h"

namespace {

using QOR::QORConfig;

engine::EngineOptions WithResources(std::string path) {
  engine::EngineOptions options;
  options.application.resources_path = std::move(path);
  return options;
}

// Without the variable the path is relative to the working directory, so the assets are then found
// only when the test runs from the source root.
std::string ShippedResources() {
  const char* root = std::getenv("ZEMORA_SOURCE_DIR");
  return std::string(root ? root : ".") + "/assets/Resources";
}

TEST(QORConfigTest, AddressNormalisation) {
  struct Case {
    const char* raw;
    const char* server;
    const char* stat;
  };
  const Case cases[] = {
      {"", "https://", "https://"},          {"host", "https://host", "https://host"},
      {"http://h", "http://h", "https://h"}, {"https://h", "https://h", "https://h"},
      {"httpx.h", "httpx.h", "httpx.h"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QORConfig::NormaliseServerUrl(c.raw), c.server) << c.raw;
    EXPECT_EQ(QORConfig::NormaliseStatUrl(c.raw), c.stat) << c.raw;
  }
}

TEST(QORConfigTest, ShippedResourcePointsAtTheLocalPeerServer) {
  engine::Engine engine(WithResources(ShippedResources()));
  engine::LogCapture log;
  EXPECT_EQ(QORConfig::ServerUrl(), "http://127.0.0.1:8787");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "serverUrl http://127.0.0.1:8787 is plain HTTP"));
  EXPECT_EQ(QORConfig::MaxAppKey(), "zemora-max-app-key");
  EXPECT_EQ(QORConfig::SDKVersionName(), "2.8.3");
  EXPECT_EQ(QORConfig::SDKVersionCode(), "5");
}

TEST(QORConfigTest, MissingResourceGivesAnEmptyRecordAndAnError) {
  engine::Engine engine(WithResources("/nonexistent"));
  engine::LogCapture log;
  // A failed load still has to give an object. ASSERT ends the test here, so that the accessor
  // below is not tried on a null record.
  ASSERT_NE(QORConfig::Instance(), nullptr);
  EXPECT_EQ(QORConfig::AppKey(), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "QORConfig"));
}

TEST(QORConfigTest, MaxAppKeyRoundTripsAndGarbageComesBack) {
  engine::Engine engine;
  auto config = std::make_shared<QORConfig>();
  config->serverUrl = "api.example.com";
  QORConfig::set_Instance(config);
  // The record is already installed, so this write is seen by the accessor without another
  // set_Instance. The field holds encrypted text and the accessor returns the plain one.
  config->maxAppKey = QOR::EncryUtil::EncryData("max-key", "", QOR::EncryUtil::EntryType::AES);
  EXPECT_EQ(QORConfig::MaxAppKey(), "max-key");
  // Text that cannot be decrypted comes back unchanged, not as an empty string.
  config->maxAppKey = "garbage";
  engine::LogCapture log;
  EXPECT_EQ(QORConfig::MaxAppKey(), "garbage");
}

TEST(QORConfigTest, InitByJsonCopiesTextFieldsOnly) {
  engine::Engine engine;
  auto config = std::make_shared<QORConfig>();
  // These two values differ from the ones in the JSON, and printLog is left at its default of
  // false against a true there, so copying any of the three would show below.
  config->debug = true;
  config->localValueConfig = "local";
  QORConfig::set_Instance(config);
  EXPECT_TRUE(config->InitByJson(R"({"appKey":"k","appSecret":"s","pevAppId":"p","afDevKey":"a","iosAppId":"i",
      "oneLinkID":"o","serverUrl":"srv","statUrl":"st","maxAppKey":"m","videoUnitId":"v","insUnitId":"n",
      "bannerUnitId":"b","openUnitId":"op","debug":false,"printLog":true,"localValueConfig":"x"})"));
  EXPECT_EQ(config->appKey, "k");
  EXPECT_EQ(config->oneLinkID, "o");
  EXPECT_EQ(config->serverUrl, "srv");
  EXPECT_EQ(config->openUnitId, "op");
  EXPECT_TRUE(config->debug);
  EXPECT_FALSE(config->printLog);
  EXPECT_EQ(config->localValueConfig, "local");

  engine::LogCapture log;
  EXPECT_FALSE(config->InitByJson("{not json"));
  // An object where text is expected is refused like a syntax error, and the appKey check below
  // shows that nothing was written for it.
  EXPECT_FALSE(config->InitByJson(R"({"appKey": {"text": "k2"}})"));
  EXPECT_EQ(config->appKey, "k");
}

TEST(QORConfigTest, ToStringMasksTheSecrets) {
  QORConfig c;
  c.serverUrl = "api.example.com";
  c.statUrl = "http://stat.example.com";
  c.appKey = "key";
  c.appSecret = "very-secret";
  c.maxAppKey = "max-secret";
  c.pevAppId = "pev";
  c.insUnitId = "ins";
  c.debug = true;
  // The comparison is exact: the first line ends in a comma without a space, the later ones with
  // one. Addresses are printed normalised although the fields keep their raw text.
  EXPECT_EQ(c.ToString(),
            "serverUrl: https://api.example.com,\nstatUrl: https://stat.example.com, \nappKey: key, \n"
            "appSecret: ******, \npevAppId: pev, \nafDevKey: , \niosAppId: , \noneLinkID: , \n"
            "maxAppKey: ******, \ninsUnitId: ins, \nvideoUnitId: , \nbannerUnitId: , \nopenUnitId: , \n"
            "debug: True, \nprintLog: False");
}

}  // namespace

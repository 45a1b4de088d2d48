/*
 * Checks how module configuration documents are fetched, decoded, stored and read. Document and
 * From build such documents, Control tells the test server which of them to serve as strategy or
 * as game configuration, and Fetch runs NetConfigMgr and counts its callbacks. Start must come
 * before Control and Fetch, because it creates the server and points the configuration at it.
 * Tests that call LoadNetConfig directly skip the network and look at replacement, notification
 * and the typed readers. The last tests check the request built for a strategy fetch and the
 * document shipped with the game.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "engine/core/Log.h"
#include "sdk/QORSDKMgr.h"
#include "sdk/attribution/QORAppsflyerAdapter.h"
#include "sdk/http/api/NetConfigMgr.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/tracking/BigDataManager.h"
#include "sdk/util/Crypto.h"
#include "sdk/util/StringCategory.h"

namespace {

using nlohmann::json;
using QOR::NetConfigMgr;

// Base64 of gzip of the JSON text: a module configuration document.
std::string Document(const json& config) {
  std::string text = config.dump();
  z_stream z{};
  // Adding 16 to the window size of 15 makes zlib write a gzip header and trailer instead of its
  // own.
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the largest size the output can take, with 32 bytes to spare, so one
  // deflate call with Z_FINISH completes the stream. The string is then cut to total_out, since
  // leftover zero bytes would end up in the Base64 text.
  std::string out(deflateBound(&z, text.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(text.data());
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return QOR::Crypto::Base64Encode(out);
}

// A document whose module "source" says where it came from.
std::string From(const std::string& source) {
  // The name is stored as the member "from" of one module, which Source() reads back: once
  // From("game") is loaded, Source() returns "game".
  return Document({{"moduleConfigs", {{{"name", "source"}, {"extraJson", {{"from", source}}}}}}});
}

json StrategyEntry(const std::string& vid, const std::string& document) {
  // The document sits behind an entry with another fkey, so code that simply took the first field
  // would try to load "x" and fail.
  return {{"vid", vid},
          {"fields", {{{"fkey", "other_key"}, {"fvalue", "x"}}, {{"fkey", "net_config"}, {"fvalue", document}}}}};
}

std::string SourceFile(const std::string& relative) {
  // ZEMORA_SOURCE_DIR must be set, because a std::string cannot be built from the null that getenv
  // returns otherwise. A file that does not open yields empty text, on which json::parse throws.
  std::ifstream in(std::string(std::getenv("ZEMORA_SOURCE_DIR")) + "/" + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class NetConfigMgrTest : public ServiceFixture {
 protected:
  void Start(bool use, bool force, std::string local) {
    server_ = std::make_unique<PeerServer>();
    ASSERT_TRUE(server_->started());
    Configure(server_->url(), [&](QOR::QORConfig& config) {
      config.useLocalValueConfig = use;
      config.forceLocalValueConfig = force;
      config.localValueConfig = local;
    });
    QOR::HttpPEV::Token() = "test-user-token";  // as after login; the server accepts it
  }
  struct Heard {
    int calls = 0;
    bool loaded = false;
    int calls_before_frames = 0;
  };
  Heard Fetch() {
    Heard heard;
    NetConfigMgr::FetchNetConfig([&heard](bool loaded) {
      ++heard.calls;
      heard.loaded = loaded;
    });
    // Taken before any frame is pumped, so it counts callbacks made within FetchNetConfig itself.
    // Settle afterwards gives a second, unwanted callback time to arrive and be counted while
    // heard is still alive.
    heard.calls_before_frames = heard.calls;
    PumpUntil([&] { return heard.calls > 0; });
    Settle();
    return heard;
  }
  static std::string Source() { return NetConfigMgr::GetObjectConfig<std::string>("source", "from"); }
};

struct FetchCase {
  const char* name;
  bool use, force;
  std::optional<std::string> strategy;  // the strategy's document; none: no entry
  std::optional<std::string> game;      // the game configuration's document; none: no entry
  std::string local;
  bool loaded;
  std::string source;  // "" when nothing is loaded
};

class FetchNetConfigTest : public NetConfigMgrTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchNetConfigTest, TakesTheFirstSourceThatLoadsAndCallsBackOnce) {
  const FetchCase& c = GetParam();
  Start(c.use, c.force, c.local);
  // A missing document is sent as JSON null, which leaves the server without an entry for that
  // code. A present strategy gets the vid "77" that the last check looks for.
  Control({{"strategies", {{"module_config", c.strategy ? json::array({StrategyEntry("77", *c.strategy)}) : json()}}},
           {"gameConfigs", {{"module_config", c.game ? json(*c.game) : json()}}}});
  Heard heard = Fetch();
  EXPECT_EQ(heard.calls, 1);
  EXPECT_EQ(heard.loaded, c.loaded);
  EXPECT_EQ(NetConfigMgr::loaded(), c.loaded);
  if (!c.source.empty()) {
    EXPECT_EQ(Source(), c.source);
  }
  if (!c.use || c.force) {
    EXPECT_EQ(heard.calls_before_frames, 1);  // no request was made
  }
  // Only a document that loads from a strategy brings its id. In CorruptStrategyFallsToGame the
  // entry with "77" arrives but does not load, so the default id stays.
  EXPECT_EQ(QOR::Analytics::GetStrategyID(), c.source == "strategy" ? "77" : QOR::BigDataManager::kDefaultStrategyId);
}

// The order is strategy, game, local, and a document that does not decode counts like a missing
// one. An empty local text counts as loaded only when it is forced: compare ForcedEmpty with
// Nothing.
INSTANTIATE_TEST_SUITE_P(
    Sources, FetchNetConfigTest,
    ::testing::Values(
        FetchCase{"NotUsed", false, false, From("strategy"), From("game"), From("local"), false, ""},
        FetchCase{"Forced", true, true, From("strategy"), From("game"), From("local"), true, "local"},
        FetchCase{"ForcedEmpty", true, true, From("strategy"), From("game"), "", true, ""},
        FetchCase{"Strategy", true, false, From("strategy"), From("game"), From("local"), true, "strategy"},
        FetchCase{"GameWithoutStrategy", true, false, std::nullopt, From("game"), From("local"), true, "game"},
        FetchCase{"LocalWithoutEither", true, false, std::nullopt, std::nullopt, From("local"), true, "local"},
        FetchCase{"Nothing", true, false, std::nullopt, std::nullopt, "", false, ""},
        FetchCase{"CorruptStrategyFallsToGame", true, false, "H4sIAAAAgarbage==", From("game"), "", true, "game"},
        FetchCase{"CorruptGameFallsToLocal", true, false, std::nullopt, "bm90IGd6aXA=", From("local"), true, "local"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetConfigMgrTest, SeveralStrategyEntriesLoadInOrderAndCallBackOnce) {
  Start(true, false, "");
  // Both documents load and the later one replaces the modules of the earlier, so the source is
  // "second" while the strategy id stays with the first entry.
  Control({{"strategies",
            {{"module_config", {StrategyEntry("101", From("first")), StrategyEntry("102", From("second"))}}}}});
  Heard heard = Fetch();
  EXPECT_EQ(heard.calls, 1);
  EXPECT_TRUE(heard.loaded);
  EXPECT_EQ(Source(), "second");
  EXPECT_EQ(QOR::Analytics::GetStrategyID(), "101");  // the first update wins
}

TEST_F(NetConfigMgrTest, LaterFetchThatFindsNothingStillCallsBack) {
  Start(true, false, "");
  ASSERT_TRUE(Fetch().loaded);  // the server's own module document
  // Null takes away both remote sources and the local text is empty, so the second fetch finds
  // nothing at all.
  Control({{"strategies", {{"module_config", nullptr}}}, {"gameConfigs", {{"module_config", nullptr}}}});
  Heard again = Fetch();
  EXPECT_EQ(again.calls, 1);
  EXPECT_TRUE(again.loaded);  // what the first fetch loaded stays
  EXPECT_TRUE(NetConfigMgr::GetModuleJson("wheel"));
}

TEST_F(NetConfigMgrTest, UndecodableDocumentKeepsWhatWasLoaded) {
  ASSERT_TRUE(NetConfigMgr::LoadNetConfig(From("before")));
  engine::LogCapture log;
  QOR::QORConfig::Instance()->printLog = true;
  // The last two documents unpack well but have the wrong shape: an array at the top, and a text
  // where the module list belongs. None of the five may disturb the modules loaded before.
  for (const std::string& bad : {std::string(), std::string("not base64 at all"), std::string("bm90IGd6aXA="),
                                 Document(json::array({1, 2})), Document({{"moduleConfigs", "x"}})}) {
    EXPECT_FALSE(NetConfigMgr::LoadNetConfig(bad)) << bad;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not decode"));
  EXPECT_EQ(Source(), "before");
}

TEST_F(NetConfigMgrTest, EachDocumentThatLoadsIsAnnouncedWithItsModulesIn) {
  std::vector<std::string> heard;
  // The listener reads a module while it is being called, so it records the new source only if the
  // modules are stored before the announcement. The document that fails in between adds no entry.
  NetConfigMgr::ModuleConfigLoaded().Add([&] { heard.push_back(Source()); });
  ASSERT_TRUE(NetConfigMgr::LoadNetConfig(From("first")));
  EXPECT_FALSE(NetConfigMgr::LoadNetConfig("bm90IGd6aXA="));
  ASSERT_TRUE(NetConfigMgr::LoadNetConfig(From("second")));
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

TEST_F(NetConfigMgrTest, FirstModuleOfANameWinsAndNullOnesAreSkipped) {
  // gzip with mtime 0 of {"moduleConfigs":[{"name":"a","extraJson":{"x":1}},{"name":"a","extraJson":{"x":2}}]}
  ASSERT_TRUE(NetConfigMgr::LoadNetConfig(
      "H4sIAAAAAAACA6tWys1PKc1Jdc7PS8tML1ayiq5WykvMTVWyUkpU0lFKrSgpSvQqzs9TsqpWqlCyMqyt1cGrwKi2NrYWAAtgCJ1VAAAA"));
  EXPECT_EQ(NetConfigMgr::GetModuleJson("a"), R"({"x":1})");
  // The first "b" has a null extraJson and must be passed over, not kept as the winner, or the
  // lookup would miss the second one with y 2.
  ASSERT_TRUE(NetConfigMgr::LoadNetConfig(Document(
      {{"moduleConfigs", {{{"name", "b"}, {"extraJson", nullptr}}, {{"name", "b"}, {"extraJson", {{"y", 2}}}}}}})));
  EXPECT_EQ(NetConfigMgr::GetModuleJson("b"), R"({"y":2})");
  EXPECT_FALSE(NetConfigMgr::GetModuleJson("a"));  // each load replaces the modules
}

TEST_F(NetConfigMgrTest, ModulesStartEmptyAndReadersGiveDefaultsBeforeALoad) {
  engine::LogCapture log;
  QOR::QORConfig::Instance()->printLog = true;
  EXPECT_TRUE(NetConfigMgr::modules().empty());
  EXPECT_FALSE(NetConfigMgr::GetModuleJson("wheel"));
  // Before a load the reader returns the default of the type, 0 for int, and leaves a warning
  // instead of throwing.
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<int>("wheel", "slots"), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not loaded"));
}

// Records of the shipped modules, read as the game reads them.
struct Exchange {
  std::string code;
  float exchangeRate = 0;
  std::string symbol;
};
// The typed readers convert through this overload, which is found by argument-dependent lookup, so
// it has to stand in the same namespace as Exchange.
void from_json(const QOR::Json& j, Exchange& e) {
  QOR::ReadMember(j, "code", e.code);
  QOR::ReadMember(j, "exchangeRate", e.exchangeRate);
  QOR::ReadMember(j, "symbol", e.symbol);
}
struct Currency {
  std::vector<Exchange> countryExchanges;
};
void from_json(const QOR::Json& j, Currency& c) { QOR::ReadMember(j, "countryExchanges", c.countryExchanges); }
struct Entrance {
  bool enabled = false;
  int dailyLimit = 0;
};
void from_json(const QOR::Json& j, Entrance& e) {
  QOR::ReadMember(j, "enabled", e.enabled);
  QOR::ReadMember(j, "dailyLimit", e.dailyLimit);
}

TEST_F(NetConfigMgrTest, ServedDocumentReadsThroughTheTypedReaders) {
  Start(true, false, "");
  ASSERT_TRUE(Fetch().loaded);
  // The data file writes the service's H5 pages at the address scripts/play gives it.
  std::string text = SourceFile("tools/peer-server/data/modules.json");
  const std::string playOrigin = "http://127.0.0.1:8787";
  // The search goes on behind the inserted address, so replaced text is not searched again and the
  // loop ends whatever the new address holds.
  for (auto at = text.find(playOrigin); at != std::string::npos; at = text.find(playOrigin, at)) {
    text.replace(at, playOrigin.size(), server_->url());
    at += server_->url().size();
  }
  json served = json::parse(text);
  auto module = [&](const std::string& name) {
    for (auto& m : served["moduleConfigs"]) {
      if (m["name"] == name) return m["extraJson"];
    }
    return json();
  };
  Currency currency = NetConfigMgr::GetExtraConfig<Currency>("currency");
  ASSERT_EQ(currency.countryExchanges.size(), module("currency")["countryExchanges"].size());
  EXPECT_EQ(currency.countryExchanges[0].symbol, module("currency")["countryExchanges"][0]["symbol"]);
  Entrance entrance = NetConfigMgr::GetObjectConfig<Entrance>("h5Control", "entrance");
  EXPECT_EQ(entrance.enabled, module("h5Control")["entrance"]["enabled"]);
  EXPECT_EQ(entrance.dailyLimit, module("h5Control")["entrance"]["dailyLimit"]);
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<std::string>("wheel", "presetIndices"), module("wheel")["presetIndices"]);
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<double>("withdraw", "guideCashThreshold"),
            module("withdraw")["guideCashThreshold"].get<double>());
  for (const char* name : {"gameCommon", "gameReward", "wheel", "currency", "h5Control", "withdraw"}) {
    ASSERT_TRUE(NetConfigMgr::GetModuleJson(name)) << name;
    // Both sides are compared as parsed JSON, so the order of keys and the spacing of the text do
    // not matter.
    EXPECT_EQ(json::parse(*NetConfigMgr::GetModuleJson(name)), module(name)) << name;
  }
}

TEST_F(NetConfigMgrTest, ObjectMembersConvertAndMissingOnesGiveDefaults) {
  ASSERT_TRUE(NetConfigMgr::LoadNetConfig(Document({{"moduleConfigs",
                                                     {{{"name", "m"},
                                                       {"extraJson",
                                                        {{"f", 1.5},
                                                         {"s", "1.5"},
                                                         {"i", 7},
                                                         {"is", "12"},
                                                         {"word", "seven"},
                                                         {"list", "[1,2]"},
                                                         {"obj", {{"dailyLimit", 3}}}}}}}}})));
  // Values convert to the requested type in both directions: the text "1.5" reads as 1.5, "12" as
  // 12, the number 7 as "7", and the text "[1,2]" is parsed as a list.
  EXPECT_FLOAT_EQ(NetConfigMgr::GetObjectConfig<float>("m", "f"), 1.5f);
  EXPECT_DOUBLE_EQ(NetConfigMgr::GetObjectConfig<double>("m", "s"), 1.5);
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<int>("m", "i"), 7);
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<int>("m", "is"), 12);
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<std::string>("m", "i"), "7");
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<std::vector<int>>("m", "list"), (std::vector<int>{1, 2}));
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<Entrance>("m", "obj").dailyLimit, 3);

  // The capture starts after the good reads, so it holds only messages of the failing ones below:
  // a text that is no number, an absent member and an absent module. Each gives the default of its
  // type.
  engine::LogCapture log;
  QOR::QORConfig::Instance()->printLog = true;
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<int>("m", "word"), 0);
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<float>("m", "word"), 0.0f);
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<int>("m", "absent"), 0);
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<std::string>("missing", "s"), "");
  EXPECT_EQ(NetConfigMgr::GetExtraConfig<Currency>("missing").countryExchanges.size(), 0u);
  EXPECT_EQ(NetConfigMgr::GetObjectConfig<std::vector<int>>("m", "word"), std::vector<int>{});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "module missing is not configured"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no member absent"));
}

TEST_F(NetConfigMgrTest, FloatMembersReadTheSameUnderACommaLocale) {
  ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) << "no de_DE locale: scripts/install-deps generates it";
  ASSERT_TRUE(
      NetConfigMgr::LoadNetConfig(Document({{"moduleConfigs", {{{"name", "m"}, {"extraJson", {{"s", "1.5"}}}}}}})));
  // Under this locale strtof would stop at the point and give 1 for "1.5".
  float got = NetConfigMgr::GetObjectConfig<float>("m", "s");
  // The locale belongs to the whole process, so it is put back before the check and before later
  // tests run.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_FLOAT_EQ(got, 1.5f);
}

TEST_F(NetConfigMgrTest, GameConfigSucceedsOnlyWithEntries) {
  Start(true, false, "");
  struct Case {
    std::string codes;
    bool success;
  };
  for (const Case& c : {Case{"module_config", true}, Case{"nothing_here", false}}) {
    int calls = 0;
    bool ok = !c.success;
    std::size_t count = 0;
    game_->FetchConfig(c.codes, [&](bool success, const std::vector<QOR::GameConfig>* configs) {
      ++calls;
      ok = success;
      count = configs ? configs->size() : 0;
      EXPECT_EQ(configs != nullptr, success);
    });
    PumpUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ok, c.success) << c.codes;
    EXPECT_EQ(count, c.success ? 1u : 0u);
  }
}

TEST_F(NetConfigMgrTest, StrategyWithoutEntriesIsASuccess) {
  Start(true, false, "");
  int calls = 0;
  bool ok = false;
  // Stays empty when the callback gets a null list, so comparing it with 0u proves that a list
  // came and that it had no entries. For the game configuration above, the same situation is a
  // failure with a null list.
  std::optional<std::size_t> count;
  strategy_->Fetch("nothing_here", [&](bool success, const std::vector<QOR::VokData>* datas) {
    ++calls;
    ok = success;
    if (datas) count = datas->size();
  });
  PumpUntil([&] { return calls > 0; });
  EXPECT_TRUE(ok);
  EXPECT_EQ(count, 0u);
}

// With a user record the extra goes on with its three values; the start-up
// chain tests show that case.
TEST(VokRequestTest, CarriesTheDeviceFactsAndTheExtraInOrder) {
  engine::Engine engine;
  auto* strategy = engine::GameObject::Create("QORSDK")->AddComponent<QOR::HttpStrategy>();
  ASSERT_FALSE(QOR::QORSDKMgr::GetUserInfo());
  QOR::Json j = strategy->BuildVokRequest("module_config");
  EXPECT_EQ(j["sdkVersionCode"], "5");
  EXPECT_EQ(j["bizCodes"], "module_config");
  std::vector<std::string> keys;
  for (auto& [key, value] : j["extra"].items()) keys.push_back(key);
  // This order is not alphabetical. A default nlohmann::json would sort VersionCode to the front,
  // so the request type has to keep the order of insertion.
  EXPECT_EQ(keys, (std::vector<std::string>{"isVpn", "isRoot", "isProxy", "isHook", "gaid", "source", "VersionCode",
                                            "VersionName"}));
  EXPECT_EQ(j["extra"]["source"], "Organic");  // nothing stored: the default record
  EXPECT_EQ(j["extra"]["isHook"], false);

  QOR::AFConversionInfo attributed;
  attributed.source = "unity_int";
  QOR::QORAppsflyerAdapter::set_conversionInfo(attributed);
  EXPECT_EQ(QOR::Json(strategy->BuildVokRequest("module_config"))["extra"]["source"], "unity_int");
}

// The game ships the service's modules as its local fallback.
TEST(LocalDocumentTest, MatchesThePeerServersData) {
  json resource = json::parse(SourceFile("assets/Resources/QORConfig.json"));
  std::string document = resource["localValueConfig"];
  ASSERT_FALSE(document.empty());
  // Parsed values are compared, so layout may differ but content may not. A change to the content
  // of modules.json makes this fail until the shipped document is written again.
  EXPECT_EQ(json::parse(QOR::StringCategory::Decompress(document, true)),
            json::parse(SourceFile("tools/peer-server/data/modules.json")))
      << "regenerate it: node tools/peer-server/local-config.js --write";
}

}  // namespace

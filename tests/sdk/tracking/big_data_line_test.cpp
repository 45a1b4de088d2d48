/*
 * Pins the text that goes out for tracking: the order and number of fields in event and profile
 * lines, the placeholder for missing values, and the JSON info with its strategy member. A line
 * carries no field names, so a value's position is its only meaning and a swap or an extra
 * separator would corrupt the fields after it. The line tests fill records by hand and need no
 * engine, while the attribution and strategy tests use the tracking fixture, because their values
 * come from stored data and from the manager.
 */
#include <gtest/gtest.h>

#include "TrackingTestSupport.h"
#include "sdk/attribution/QORAppsflyerAdapter.h"
#include "sdk/tracking/BigDataRecords.h"

namespace {

using namespace tracking_test;
using QOR::BigDataEventInfo;
using QOR::BigDataUserInfo;

// Puts \x01 between values, with none at either end, so n values give n - 1 separators. The test
// is on the index and not on out being empty, so an empty first value still keeps its place: {"",
// "b"} gives "\x01b".
std::string Join(const std::vector<std::string>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += '\x01';
    out += values[i];
  }
  return out;
}

// Some members are left unset on purpose, appVersionCode among them, so that the expected line
// shows the "-" placeholder in their places.
BigDataEventInfo SampleEvent() {
  BigDataEventInfo r;
  r.time1 = "2024-03-05 18:20:30";
  r.time2 = "2024-03-05";
  r.sdkVersionCode = "5";
  r.sdkVersionName = "2.8.3";
  r.appVersionName = "1.0.0";
  r.androidId = "a1b2";
  r.gaid = "gaid-1";
  r.privateId = "priv-1";
  r.appKey = "zemora-app-key";
  r.eventName = "ad_show";
  r.info = "{\n  \"vid\": \"7\"\n}";
  r.value = "video";
  // Zero is a value and not an absence: it goes out as "0" at index 17, while an unset string goes
  // out as "-".
  r.status = 0;
  r.msg = "no fill";
  r.id = 3;
  r.uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
  r.isVpn = 1;
  r.isRoot = 1;
  return r;
}

TEST(BigDataLineTest, EventLineMatchesItsWireOrder) {
  // Spelled out as literals and not built from the record, so that two swapped fields cannot
  // cancel out. The two "13" at indices 6 and 7 are not set by SampleEvent() and come from the
  // record itself. The last four, 1 0 0 1, mix the two flags set there with two left at their
  // default.
  const std::string expected = Join({"2024-03-05 18:20:30",
                                     "2024-03-05",
                                     "5",
                                     "2.8.3",
                                     "-",
                                     "1.0.0",
                                     "13",
                                     "13",
                                     "-",
                                     "a1b2",
                                     "gaid-1",
                                     "priv-1",
                                     "zemora-app-key",
                                     "-",
                                     "ad_show",
                                     "{\n  \"vid\": \"7\"\n}",
                                     "video",
                                     "0",
                                     "no fill",
                                     "3",
                                     "0f8fad5b-d9cb-469f-a165-70867728950e",
                                     "-",
                                     "-",
                                     "-",
                                     "-",
                                     "1",
                                     "0",
                                     "0",
                                     "1"});
  EXPECT_EQ(SampleEvent().ToLine(), expected);
}

TEST(BigDataLineTest, ProfileLineMatchesItsWireOrder) {
  BigDataUserInfo r;
  r.time1 = "2024-03-05 18:20:30";
  r.time2 = "2024-03-05";
  r.sdkVersionCode = "5";
  r.sdkVersionName = "2.8.3";
  r.appVersionCode = "12";
  r.appVersionName = "1.0.0";
  r.gaid = "gaid-1";
  r.privateId = "priv-1";
  r.appKey = "zemora-app-key";
  r.attributionSource = "Organic";
  r.country = "US";
  r.language = "English";
  r.brand = "Pixel 7";
  r.deviceModel = "panther";
  r.deviceType = 2;
  r.networkType = "wifi";
  r.screen = "1080x2400";
  r.operatorName = "T-Mobile";
  r.platform = 1;
  r.osVersionCode = "34";
  r.osVersionName = "14";
  r.uuid = "u-1";
  r.afInstaller = "com.android.vending";
  r.mac = "02:00:00:00:00:00";
  r.sourceDetail = "none";
  r.conversionData = R"({"af_status":"Organic"})";
  // The only one of the last four fields that is not zero, which pins its place at index 42.
  r.isEmulator = 1;
  // The pair at indices 6 and 7 is again the record's own, "15" here against "13" in an event
  // line. The "none" at index 39 is the text set above and is passed on as it is, unlike the "-"
  // of unset members.
  const std::string expected = Join({"2024-03-05 18:20:30",
                                     "2024-03-05",
                                     "5",
                                     "2.8.3",
                                     "12",
                                     "1.0.0",
                                     "15",
                                     "15",
                                     "-",
                                     "-",
                                     "gaid-1",
                                     "priv-1",
                                     "zemora-app-key",
                                     "-",
                                     "Organic",
                                     "US",
                                     "-",
                                     "-",
                                     "-",
                                     "-",
                                     "English",
                                     "Pixel 7",
                                     "panther",
                                     "2",
                                     "wifi",
                                     "1080x2400",
                                     "T-Mobile",
                                     "1",
                                     "34",
                                     "14",
                                     "-",
                                     "-",
                                     "-",
                                     "u-1",
                                     "-",
                                     "com.android.vending",
                                     "02:00:00:00:00:00",
                                     "-",
                                     "-",
                                     "none",
                                     R"({"af_status":"Organic"})",
                                     "0",
                                     "1",
                                     "0",
                                     "0"});
  EXPECT_EQ(r.ToLine(), expected);
  // 45 values means 44 separators; an event line has 29 values.
  EXPECT_EQ(Split(r.ToLine(), '\x01').size(), 45u);
}

// A \x01 left inside a value would split it: "999" would land at index 19 and push every later
// field one place on. Cleaning the values keeps the count at 29.
TEST(BigDataLineTest, SeparatorsInsideValuesAreRemoved) {
  BigDataEventInfo r = SampleEvent();
  // Two literals, because a hex escape takes all the hex digits that follow: in one piece, \x01999
  // would be read as a single escape. After \x02 the letter n ends the escape by itself.
  r.msg =
      "forged\x01"
      "999\x02next line";
  // This value is empty only once it has been cleaned, so the choice of the placeholder has to
  // come after the removal.
  r.info = "\x01";
  auto values = Split(r.ToLine(), '\x01');
  ASSERT_EQ(values.size(), 29u);
  EXPECT_EQ(values[18], "forged999next line");
  EXPECT_EQ(values[15], "-");  // nothing left: the placeholder
  EXPECT_EQ(r.ToLine().find('\x02'), std::string::npos);
}

// Both functions format the time they are given and add no offset of their own. The late hour
// makes that visible: eight hours more would give 2025-01-01 in both forms.
TEST(BigDataLineTest, TimesAreTheUtcPlusEightClockInTheirTwoForms) {
  const QOR::DateTime t = *QOR::ParseDateTime("2024-12-31 23:05:09");
  EXPECT_EQ(QOR::LineTime1(t), "2024-12-31 23:05:09");
  EXPECT_EQ(QOR::LineTime2(t), "2024-12-31");
}

class ProfileAttributionTest : public TrackingTest {};

TEST_F(ProfileAttributionTest, TheProfileCarriesTheStoredConversionRecord) {
  // Has to run before the setter below, while the fixture's storage still holds no record.
  EXPECT_EQ(BigDataUserInfo::Make(now).attributionSource, "Organic");  // nothing stored: the default record

  QOR::AFConversionInfo info;
  info.source = "tiktok_int";
  info.sourceDetail = "spring";
  info.extraValue = "adset-9";
  info.rawData = R"({"media_source":"tiktok_int","campaign":"spring"})";
  QOR::QORAppsflyerAdapter::set_conversionInfo(info);
  // The first pass reads the record in the run that set it. Restart() at the end of the pass ends
  // that run, so the second pass can only find what was stored.
  for (const char* launch : {"this launch", "the next launch"}) {
    SCOPED_TRACE(launch);
    BigDataUserInfo r = BigDataUserInfo::Make(now);
    EXPECT_EQ(r.attributionSource, "tiktok_int");
    EXPECT_EQ(r.sourceDetail, "spring");
    EXPECT_EQ(r.conversionData, info.rawData);
    Restart();
  }
}

class StrategyInfoTest : public TrackingTest {};

TEST_F(StrategyInfoTest, InfoCarriesTheStrategyMember) {
  Manager()->set_strategyId("7");
  struct Case {
    const char* info;
    const char* expected;
  };
  // An object is written again with an indent of two, its members in their given order ("z" stays
  // before "y") and vid at the end; a vid of its own wins, so "3" stays. Empty text and text that
  // is no object give the compact form with vid alone, and their content is dropped.
  const Case cases[] = {
      {"", R"({"vid":"7"})"},
      {"{}", "{\n  \"vid\": \"7\"\n}"},
      {R"({"a":1})", "{\n  \"a\": 1,\n  \"vid\": \"7\"\n}"},
      {R"({"vid":"3","b":true})", "{\n  \"vid\": \"3\",\n  \"b\": true\n}"},
      {R"({"z":"2024-01-01T00:00:00Z","y":[1,2]})",
       "{\n  \"z\": \"2024-01-01T00:00:00Z\",\n  \"y\": [\n    1,\n    2\n  ],\n  \"vid\": \"7\"\n}"},
      {"not json", R"({"vid":"7"})"},
      {"[1,2]", R"({"vid":"7"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(Manager()->WithStrategy(c.info), c.expected) << c.info;
}

// Written by hand for speed: it must stay the library's indented text.
TEST_F(StrategyInfoTest, ADictionaryGivesTheLibrarysTextWithTheMemberAddedWhenAbsent) {
  Manager()->set_strategyId("7");
  // The cases cover an empty dictionary, plain values, a vid already present, quotes inside a
  // value, control characters, a valid two-byte character that must stay as it is, and a byte that
  // is not UTF-8.
  const QOR::StringDictionary cases[] = {
      {},
      {{"scene", "Wheel"}, {"label", "bid"}},
      {{"vid", "3"}, {"b", "x"}},
      {{"record", R"({"bids":[{"price":0.2}]})"}, {"tab", "a\tb\x01"}},
      {{"caf\xc3\xa9", "\xe9 not UTF-8"}},
  };
  for (const auto& info : cases) {
    QOR::Json expected(info);
    if (!expected.contains("vid")) expected["vid"] = "7";
    // An indent of two, no escaping of non-ASCII characters, and bad bytes replaced. With the
    // library's default handler the lone \xe9 would throw instead.
    EXPECT_EQ(Manager()->WithStrategy(info), expected.dump(2, ' ', false, QOR::Json::error_handler_t::replace));
  }
}

// The id has to be escaped even in the compact form: a"b\c must go out as "a\"b\\c". Pasted in
// raw, its quote would end the string early and the parse would throw.
TEST_F(StrategyInfoTest, AQuoteInTheStrategyIdStillGivesValidJson) {
  Manager()->set_strategyId(R"(a"b\c)");
  auto info = QOR::Json::parse(Manager()->WithStrategy(""));
  EXPECT_EQ(info["vid"], R"(a"b\c)");
}

// "[]" is valid JSON, so parsing alone does not turn it down; the type has to be checked as well.
TEST_F(StrategyInfoTest, InfoThatIsNoObjectIsLogged) {
  engine::LogCapture log;
  Manager()->WithStrategy("[]");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a JSON object"));
}

}  // namespace

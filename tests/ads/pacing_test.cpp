/*
 * Checks the rules that decide whether an ad may be shown: AdThrottle's counters and limits, the
 * parsing of ThrottleConfig, and AdLimit's country, cap and hour rules. The counters live in
 * PlayerPrefs under keys made of the unit pair and the active day, so state outlasts the
 * AdThrottle object that wrote it. Most tests are tables: each row starts from harmless rules,
 * changes what it needs and compares the verdict. The last tests cover AdText, which formats
 * numbers and supplies the active day.
 */
#include <gtest/gtest.h>

#include "ads/AdLimit.h"
#include "ads/AdThrottle.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/ServerTimeMgr.h"
#include "sdk/attribution/QORAppsflyerAdapter.h"
#include "tests/ads/AdTestSupport.h"

namespace {

using QOR::AdLimit;
using QOR::AdThrottle;
using QOR::ThrottleConfig;

// Rules that block nothing until a row changes one of them.
ThrottleConfig Open() {
  ThrottleConfig c;
  c.videoUnitId = "vid";
  c.insUnitId = "ins";
  // -1 means no cap. 0 is a real cap that is reached before the first show.
  c.maxDailyShows = -1;
  // The click-rate rule needs this many shows before it applies, so 1000 keeps it quiet for the
  // small counts used here.
  c.ctrMinShows = 1000;
  c.ctrMaxPercent = 100;
  c.multiClickMaxAds = 5;
  c.multiClickThreshold = 3;
  c.networkNames = {"counted"};
  return c;
}

// Adds to whatever is stored for the throttle's unit pair and day; it doesn't reset. Callers that
// need exact counts must start from cleared prefs.
void SetCounts(AdThrottle& t, int shows, int clicks) {
  for (int i = 0; i < shows; ++i) t.IncrementShowCount();
  for (int i = 0; i < clicks; ++i) t.IncrementHitCount();
}

// One throttle case: an edit to the open rules, the stored counts, the media source and the scene,
// with the expected verdict. edit is a plain function pointer, so its lambdas can't capture
// anything.
struct RuleRow {
  const char* name;
  void (*edit)(ThrottleConfig&);
  int shows, clicks;
  std::vector<int> multiClicks;
  const char* source;
  const char* scene;
  bool blocked;
};

class PacingTest : public ads_test::AdTest {};

TEST_F(PacingTest, EachRuleBlocksOnlyWhenItsConditionHolds) {
  // Limits block when reached, not when passed: 3 clicks in 10 shows is 30% and blocks at 30, 2 in
  // 10 doesn't. In [1,3,2] two ads have at least 2 clicks, which blocks at a maximum of 2 but not
  // 3. The precision rows pin float arithmetic: 0.29f * 100 rounds to 29 and blocks, 0.53f * 100
  // gives 52.999996 and stays under 53. Double arithmetic would flip both results, so changing the
  // type changes who is blocked.
  const RuleRow rows[] = {
      {"open rules", [](ThrottleConfig&) {}, 0, 0, {}, "Organic", "Home", false},
      {"exempt beats a zero cap",
       [](ThrottleConfig& c) { c.exempt = true, c.maxDailyShows = 0; },
       0,
       0,
       {},
       "x",
       "x",
       false},
      {"scene listed", [](ThrottleConfig& c) { c.allowedScenes = "Home,Wheel"; }, 0, 0, {}, "Organic", "wheel", false},
      {"scene not listed",
       [](ThrottleConfig& c) { c.allowedScenes = "Home,Wheel"; },
       0,
       0,
       {},
       "Organic",
       "Chest",
       true},
      {"no scene: scene rule off", [](ThrottleConfig& c) { c.allowedScenes = "Home"; }, 0, 0, {}, "Organic", "", false},
      {"cap -1", [](ThrottleConfig& c) { c.maxDailyShows = -1; }, 50, 0, {}, "Organic", "", false},
      {"cap 0 blocks at once", [](ThrottleConfig& c) { c.maxDailyShows = 0; }, 0, 0, {}, "Organic", "", true},
      {"cap reached", [](ThrottleConfig& c) { c.maxDailyShows = 4; }, 4, 0, {}, "Organic", "", true},
      {"cap not reached", [](ThrottleConfig& c) { c.maxDailyShows = 4; }, 3, 0, {}, "Organic", "", false},
      {"blocked source",
       [](ThrottleConfig& c) { c.blockedMediaSources = "adnet_int,other"; },
       0,
       0,
       {},
       "ADNET",
       "",
       true},
      {"other source", [](ThrottleConfig& c) { c.blockedMediaSources = "adnet_int"; }, 0, 0, {}, "Organic", "", false},
      {"empty source is in every list",
       [](ThrottleConfig& c) { c.blockedMediaSources = "adnet"; },
       0,
       0,
       {},
       "",
       "",
       true},
      {"ctr 3/10 at 30%",
       [](ThrottleConfig& c) { c.ctrMinShows = 10, c.ctrMaxPercent = 30; },
       10,
       3,
       {},
       "Organic",
       "",
       true},
      {"ctr 2/10 at 30%",
       [](ThrottleConfig& c) { c.ctrMinShows = 10, c.ctrMaxPercent = 30; },
       10,
       2,
       {},
       "Organic",
       "",
       false},
      {"ctr 0/0 never blocks",
       [](ThrottleConfig& c) { c.ctrMinShows = 0, c.ctrMaxPercent = 0; },
       0,
       0,
       {},
       "Organic",
       "",
       false},
      {"ctr 29/100 at 29% in single precision",
       [](ThrottleConfig& c) { c.ctrMinShows = 10, c.ctrMaxPercent = 29; },
       100,
       29,
       {},
       "Organic",
       "",
       true},
      {"ctr 53/100 at 53% in single precision",
       [](ThrottleConfig& c) { c.ctrMinShows = 10, c.ctrMaxPercent = 53; },
       100,
       53,
       {},
       "Organic",
       "",
       false},
      {"multi-click 2 of [1,3,2] at max 2",
       [](ThrottleConfig& c) { c.multiClickThreshold = 2, c.multiClickMaxAds = 2; },
       0,
       0,
       {1, 3, 2},
       "Organic",
       "",
       true},
      {"multi-click 2 of [1,3,2] at max 3",
       [](ThrottleConfig& c) { c.multiClickThreshold = 2, c.multiClickMaxAds = 3; },
       0,
       0,
       {1, 3, 2},
       "Organic",
       "",
       false},
      {"multi-click max 0", [](ThrottleConfig& c) { c.multiClickMaxAds = 0; }, 0, 0, {}, "Organic", "", true},
  };
  for (const RuleRow& row : rows) {
    SCOPED_TRACE(row.name);
    // All rows share one unit pair and day, so without this the 50 shows of the "cap -1" row would
    // count against the later caps.
    engine::PlayerPrefs::DeleteAll();
    QOR::AFConversionInfo info;
    info.source = row.source;
    // The conversion info is static and survives from row to row, so every row sets its own
    // source.
    QOR::QORAppsflyerAdapter::set_conversionInfo(info);
    ThrottleConfig c = Open();
    row.edit(c);
    AdThrottle throttle(c);
    SetCounts(throttle, row.shows, row.clicks);
    throttle.SaveValueList(row.multiClicks);
    EXPECT_EQ(throttle.IsThrottled(row.scene), row.blocked);
  }
}

TEST_F(PacingTest, CountersAreKeyedByUnitPairAndActiveDay) {
  AdThrottle a(Open());
  // A separate object with the same ids sees the counts of a, since both read the same stored
  // keys.
  AdThrottle sameIds(Open());
  ThrottleConfig other = Open();
  other.insUnitId = "ins2";
  AdThrottle b(other);

  SetCounts(a, 2, 1);
  EXPECT_EQ(sameIds.GetShowCount(), 2);
  EXPECT_EQ(sameIds.GetHitCount(), 1);
  EXPECT_EQ(b.GetShowCount(), 0);
  // The key is the two unit ids joined, the counter's name and the active day, here 3. Changing
  // this form would orphan the counts already stored.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("vidins_shows_3"), 2);

  // A new day reads 0 because its key is new, not because anything was cleared; going back to day
  // 3 finds the old 2 again.
  activeDays_ = 4;
  EXPECT_EQ(a.GetShowCount(), 0);
  a.IncrementShowCount();
  activeDays_ = 3;
  EXPECT_EQ(a.GetShowCount(), 2);
}

TEST_F(PacingTest, RecordValueKeepsClicksOfCountedNetworksOnly) {
  AdThrottle t(Open());
  EXPECT_TRUE(t.LoadValueList().empty());
  // Dropped for its zero clicks although the name matches. The next two have clicks, but their
  // names don't match.
  t.RecordValue("Counted Network", 0);
  t.RecordValue("elsewhere", 4);
  t.RecordValue("", 4);
  EXPECT_TRUE(t.LoadValueList().empty());
  // The configured "counted" matches inside a longer name and in any letter case, so "CountedNet"
  // is recorded. Values are appended in order.
  t.RecordValue("CountedNet", 3);
  t.RecordValue("counted", 1);
  EXPECT_EQ(t.LoadValueList(), (std::vector<int>{3, 1}));
  EXPECT_EQ(engine::PlayerPrefs::GetString("vidins_multiclicks_3"), "[3,1]");

  ThrottleConfig none = Open();
  none.networkNames.clear();
  // An empty name list matches no network, so multi-click recording is then off.
  EXPECT_FALSE(AdThrottle(none).MatchesNetworkName("counted"));
}

TEST_F(PacingTest, PairTextsSetTwoFieldsOrNothing) {
  struct Row {
    const char* text;
    int first, second;
    bool logged;
  } rows[] = {{"10#30", 10, 30, false}, {"7", 1, 2, true}, {"a#b", 1, 2, true}, {"1#2#3", 1, 2, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Clears the error of the previous row, which would otherwise satisfy the check at the end of
    // this one.
    log_.Clear();
    ThrottleConfig c;
    c.ctrMinShows = 1, c.ctrMaxPercent = 2, c.multiClickMaxAds = 1, c.multiClickThreshold = 2;
    c.SetClickRateRule(row.text);
    c.SetMultiClickRule(row.text);
    EXPECT_EQ(c.ctrMinShows, row.first);
    EXPECT_EQ(c.ctrMaxPercent, row.second);
    EXPECT_EQ(c.multiClickMaxAds, row.first);
    EXPECT_EQ(c.multiClickThreshold, row.second);
    EXPECT_EQ(log_.Contains(engine::LogLevel::Error, "bad rule pair"), row.logged);
  }
}

TEST_F(PacingTest, ThrottleConfigReadsMissingMembersAsDefaults) {
  auto c = QOR::Json::parse(R"({"videoUnitId":"v","networkNames":["a"],"exempt":true})").get<ThrottleConfig>();
  EXPECT_EQ(c.videoUnitId, "v");
  EXPECT_EQ(c.networkNames, std::vector<std::string>{"a"});
  EXPECT_TRUE(c.exempt);
  // The default is 0, the cap that blocks at once, not -1 for no cap. A config without this member
  // therefore blocks unless it is exempt.
  EXPECT_EQ(c.maxDailyShows, 0);
  // A member that cannot be read keeps its default; the rest stands.
  auto lenient = QOR::Json::parse(R"({"maxDailyShows":"many","videoUnitId":"w"})").get<ThrottleConfig>();
  EXPECT_EQ(lenient.maxDailyShows, 0);
  EXPECT_EQ(lenient.videoUnitId, "w");
}

TEST_F(PacingTest, AdLimitCountryCapsAndWindows) {
  // Fixes the hour at 13 for the window check at the end of the test.
  QOR::ServerTimeMgr::SetServerTime("2024-03-05 13:10:00");
  AdLimit limit;
  // A limit with no country set matches any country. Once set, the whole code is compared without
  // regard to case, so "USA" isn't "US".
  EXPECT_TRUE(limit.MatchesCountry("item", "BR"));
  limit.country = "US";
  EXPECT_TRUE(limit.MatchesCountry("item", "us"));
  EXPECT_FALSE(limit.MatchesCountry("item", "USA"));

  struct Row {
    int daily, total, dailyCap, totalCap;
    bool allowed;
  } rows[] = {
      {100, 100, -1, -1, true}, {3, 0, 3, -1, false}, {2, 9, 3, 9, false}, {2, 8, 3, 9, true}, {5, 5, -1, 6, true}};
  for (const Row& row : rows) {
    limit.maxDailyOpens = row.dailyCap;
    limit.maxTotalOpens = row.totalCap;
    EXPECT_EQ(limit.CheckLimit("item", row.daily, row.total), row.allowed)
        << row.daily << "/" << row.total << " caps " << row.dailyCap << "/" << row.totalCap;
  }

  // '&' separates windows and '#' the two hours. The entries "x#1" and "18" are skipped and logged
  // one by one, and the good ones around them are kept.
  limit.SetHourWindows("9#12&x#1&18&18#22");
  EXPECT_EQ(limit.hourWindows, (std::vector<std::vector<int>>{{9, 12}, {18, 22}}));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "hour window \"x#1\" skipped"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "hour window \"18\" skipped"));
  log_.Clear();
  // Replaces the -1 left by the last row; with counts of 1 and 1 neither cap is reached, so the
  // hour is all that could matter.
  limit.maxDailyOpens = 10;
  EXPECT_TRUE(limit.CheckLimit("item", 1, 1));  // 13 h is in no window: logged, still allowed
  EXPECT_TRUE(log_.Contains("hour 13 outside [[9,12],[18,22]]"));
}

}  // namespace

namespace {

TEST_F(PacingTest, AdNumberTextsHaveFifteenDigitsAndNoExponent) {
  struct Row {
    double value;
    const char* text;
  } rows[] = {{0.1 + 0.2, "0.3"},
              {12.0, "12"},
              {0.0000001, "0.0000001"},
              {123456789.123456789, "123456789.123457"},
              {-0.0, "0"},
              {-2.5, "-2.5"},
              {0.0109992509489926, "0.0109992509489926"}};
  for (const Row& row : rows) EXPECT_EQ(QOR::AdText::Number(row.value), row.text) << row.text;
}

TEST_F(PacingTest, WithoutAUserRecordTheCountersAreDayZero) {
  // Removes the source of the active day, so ActiveDays falls back to 0 and the key below ends in
  // 0.
  QOR::AdText::SetActiveDaysSource(nullptr);
  EXPECT_EQ(QOR::AdText::ActiveDays(), 0);
  // The throttle is a temporary that is gone after this statement; the count is then read from
  // storage.
  AdThrottle(Open()).IncrementShowCount();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("vidins_shows_0"), 1);
}

}  // namespace

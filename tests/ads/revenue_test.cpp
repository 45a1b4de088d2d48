/*
 * Checks how the revenue of one ad impression is reported to analytics, Firebase, the event hub
 * and attribution. The first tests call single AdRevenue steps: a stored sum that is sent to
 * Firebase from one cent, whole-thousandth buckets, and a running total for the first day. The
 * later ones run the complete fan-out, first through its entry points and then from a simulated
 * MAX show. Sums are kept in PlayerPrefs between calls, so table tests call Restart before each
 * row. Recorders in the fake SDKs supply the events that are compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "ads/Ad.h"
#include "ads/AdRevenue.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/vendor/AnalyticsSdk.h"
#include "engine/vendor/AttributionSdk.h"
#include "engine/vendor/MaxSdk.h"
#include "sdk/Events.h"
#include "tests/ads/AdTestSupport.h"
#include "tests/ads/FakeUnits.h"
#include "tests/ads/StartupSupport.h"

namespace {

using QOR::AdRevenue;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class RevenueTest : public ads_test::AdTest {
 protected:
  // Ends the construction with the Firebase source installed, so tests that never call Restart
  // have it too.
  RevenueTest() { Restart(); }
  // A fresh engine whose Firebase side reads the firebase flag.
  void Restart() {
    Start();
    // The lambda reads the member on each call, so a test may change firebase after Restart and
    // the new value counts.
    AdRevenue::SetFirebaseInitializedSource([this] { return firebase; });
  }

  // The Firebase events: name, then each parameter as name=value.
  std::vector<std::vector<std::string>> FirebaseEvents() {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : engine::AnalyticsSdk::Recorder().Calls()) out.push_back(call.args);
    return out;
  }
  // The attribution events: name and the values as JSON.
  std::vector<std::vector<std::string>> AttributionEvents() {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : engine::AttributionSdk::Recorder().Calls()) {
      // Keeps just the event calls, so other calls recorded by the attribution SDK can't shift the
      // indexes that tests compare.
      if (call.method == "sendEvent") out.push_back(call.args);
    }
    return out;
  }

  // Stands for whether Firebase is initialized; true unless a row switches it off.
  bool firebase = true;
};

TEST_F(RevenueTest, TheTroasSumIsReportedOnceItReachesOneCent) {
  struct Row {
    const char* name;
    bool firebase;
    std::vector<double> revenues;
    std::vector<std::vector<std::string>> events;
    std::size_t tracked;
    double cacheAfter;
  };
  // In the first row 0.004 and 0.008 wait, and 0.012 reaches 0.01, is sent and resets the sum to
  // 0. The limit itself counts as reached. The 1.5 is dropped without joining the sum. Without
  // Firebase even 0.02 leaves the sum at 0, so that revenue isn't held back for later.
  const std::vector<Row> rows = {
      {"three small impressions",
       true,
       {0.004, 0.004, 0.004},
       {{"taichi_troas_ad_revenue", "value=0.012", "currency=\"USD\""}},
       1,
       0},
      {"an outlier is dropped unreported", true, {1.5}, {}, 0, 0},
      {"one cent exactly is reported",
       true,
       {0.01},
       {{"taichi_troas_ad_revenue", "value=0.01", "currency=\"USD\""}},
       1,
       0},
      {"without Firebase the sum does not grow", false, {0.004, 0.02}, {}, 0, 0},
      {"below one cent it waits", true, {0.004, 0.005}, {}, 0, 0.009},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    // Must follow nothing but precede the revenue calls, which ask for the flag when they run.
    firebase = row.firebase;
    for (double r : row.revenues) AdRevenue::CheckTaichiTroasFirebaseAdRevenueEvent(r);
    Frames(1);
    EXPECT_EQ(FirebaseEvents(), row.events);
    EXPECT_EQ(EventNames("taichi_troas").size(), row.tracked);
    EXPECT_DOUBLE_EQ(AdRevenue::TroasCache(), row.cacheAfter);
  }
}

TEST_F(RevenueTest, AStoredSumThatDoesNotParseReadsAsZero) {
  // The whole text has to be a number: "0.004x" isn't read as 0.004, a comma isn't a decimal
  // point, and "1e999" is too large for a double.
  for (const char* text : {"", "abc", "0,004", "1e999", "0.004x"}) {
    SCOPED_TRACE(text);
    engine::PlayerPrefs::SetString(std::string(AdRevenue::kTroasCacheKey), text);
    EXPECT_EQ(AdRevenue::TroasCache(), 0);
  }
  // Round trip: the sum read back is the sum stored.
  AdRevenue::CheckTaichiTroasFirebaseAdRevenueEvent(0.1 + 0.2 - 0.3 + 0.001);
  EXPECT_EQ(AdRevenue::TroasCache(), 0.1 + 0.2 - 0.3 + 0.001);
}

TEST_F(RevenueTest, RevenueBucketsAreWholeThousandths) {
  struct Row {
    double revenue;
    std::vector<std::vector<std::string>> events;
  };
  // The bucket is revenue * 1000 cut to a whole number, and af_revenue is the bucket times 100:
  // 0.0025 gives 2.5, bucket 2 and "200". 0.0009 falls in bucket 0, which sends nothing.
  const std::vector<Row> rows = {
      {0.0025, {{"ad_revenue_bucket_2", R"({"source":"ad","af_revenue":"200"})"}}},
      {0.0009, {}},
      // 0.0029 * 1000 is 2.9000000000000004: still bucket 2.
      {0.0029, {{"ad_revenue_bucket_2", R"({"source":"ad","af_revenue":"200"})"}}},
      {0.29, {{"ad_revenue_bucket_290", R"({"source":"ad","af_revenue":"29000"})"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.revenue);
    Restart();
    AdRevenue::TrackRevenueBucketToAF(row.revenue);
    EXPECT_EQ(AttributionEvents(), row.events);
  }
}

TEST_F(RevenueTest, TheFirstDayTotalIsReportedFromOneCent) {
  struct Row {
    const char* name;
    int activeDays;
    std::vector<double> revenues;
    std::vector<std::vector<std::string>> events;
    float storedAfter;
  };
  // The first 0.006 is below one cent and just stored. The second makes 0.012, sent with the name
  // rounded to 0.01 and the value "1" in cents. The total isn't reset after a report, so in the
  // last row an impression of 0.0 sends 0.29 a second time.
  const std::vector<Row> rows = {
      {"two impressions reach one cent",
       1,
       {0.006, 0.006},
       {{"ad_revenue_day1_0.01", R"({"source":"ad","af_revenue":"1"})"}},
       0.012f},
      {"later days store and send nothing", 2, {0.006, 0.006}, {}, 0.0f},
      // 0.125 rounds to the even neighbour, 0.12; 0.29 * 100 prints as 29.
      {"halves go to even", 1, {0.125}, {{"ad_revenue_day1_0.12", R"({"source":"ad","af_revenue":"12"})"}}, 0.125f},
      {"the running total",
       1,
       {0.29, 0.0},
       {{"ad_revenue_day1_0.29", R"({"source":"ad","af_revenue":"29"})"},
        {"ad_revenue_day1_0.29", R"({"source":"ad","af_revenue":"29"})"}},
       0.29f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    activeDays_ = row.activeDays;
    Restart();
    for (double r : row.revenues) AdRevenue::TrackDayOneRevenueToAF(r);
    EXPECT_EQ(AttributionEvents(), row.events);
    // The total is stored as a float, hence the tolerant comparison with float values.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(std::string(AdRevenue::kDayOneTotalKey), 0.0f), row.storedAfter);
  }
}

TEST_F(RevenueTest, NumberTextsDoNotFollowTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string that the returned
  // pointer refers to.
  std::string saved = previous ? previous : "C";
  // In this locale the C library writes 0.0025 as "0,0025", which would break both the event value
  // and the stored sum.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no comma locale installed";
  AdRevenue::TrackRevenueToAF(0.0025);
  AdRevenue::CheckTaichiTroasFirebaseAdRevenueEvent(0.004);
  // The locale belongs to the whole process, so it is restored before the first ASSERT, which
  // could leave the test early and affect others.
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_FALSE(AttributionEvents().empty());
  EXPECT_EQ(AttributionEvents()[0][1], R"({"source":"ad","af_revenue":"0.0025"})");
  EXPECT_EQ(AdRevenue::TroasCache(), 0.004);
}

// One MAX impression reaches analytics, Firebase, the event hub and
// attribution in that order, with the serving unit's request id.
TEST_F(RevenueTest, OneImpressionFansOutInOrder) {
  auto served = ads_test::Fake("rv-2", 0.2);
  // Added ahead of the served unit, so a lookup that took the first unit instead of matching the
  // id would report "req-rv-1".
  QOR::Ad::AddUnit(std::shared_ptr<QOR::iRewarVideoAd>(ads_test::Fake("rv-1", 0.1)));
  QOR::Ad::AddUnit(std::shared_ptr<QOR::iRewarVideoAd>(served));
  std::vector<std::string> seenAtHub;
  // Notes how many events the other sinks hold at the moment the hub is called; that turns the
  // order of the fan-out into values that can be compared.
  QOR::Events::_onRevenuePaid().Add([&](double revenue) {
    seenAtHub.push_back(QOR::AdText::Number(revenue));
    seenAtHub.push_back(std::to_string(EventNames("ad_revenue_rewarded").size()));
    seenAtHub.push_back(std::to_string(FirebaseEvents().size()));
    seenAtHub.push_back(std::to_string(AttributionEvents().size()));
  });

  engine::MaxAdInfo info;
  info.AdUnitIdentifier = "rv-2";
  info.AdFormat = "REWARDED";
  info.NetworkName = "NetA";
  info.Revenue = 0.0025;
  info.WaterfallInfo.Name = "main";
  AdRevenue::OnRewardedRevenuePaid("rv-2", info);
  Frames(1);

  // At the hub: the analytics event and the impression event are out, the
  // sum waits, attribution has not started.
  EXPECT_THAT(seenAtHub, ElementsAre("0.0025", "1", "1", "0"));
  auto tracked = Events("ad_revenue_rewarded");
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_TRUE(tracked[0].immediate);
  EXPECT_EQ(tracked[0].info["requestId"], "req-rv-2");
  EXPECT_EQ(tracked[0].info["networkName"], "NetA");
  EXPECT_EQ(tracked[0].info["waterfallInfo"]["Name"], "main");
  // One Firebase event: 0.0025 is under one cent, so the stored sum isn't sent.
  EXPECT_THAT(FirebaseEvents(), ElementsAre(ElementsAre("ad_impression_revenue", "value=0.0025", "currency=\"USD\"",
                                                        "ad_network=\"NetA\"", "ad_format=\"REWARDED\"")));
  std::vector<std::string> names;
  for (const auto& e : AttributionEvents()) names.push_back(e[0]);
  // No first-day event is among them, as the impression is too small to reach its one-cent limit.
  EXPECT_THAT(names, ElementsAre("ad_revenue", "ad_revenue_bucket_2"));
}

TEST_F(RevenueTest, AnImpressionWithoutAUnitHasAnEmptyRequestId) {
  engine::MaxAdInfo info;
  info.AdUnitIdentifier = "in-9";
  info.Revenue = 0.002;
  AdRevenue::OnInterstitialRevenuePaid("in-9", info);
  AdRevenue::OnOpenAdRevenuePaid("op-9", info);
  AdRevenue::OnBannerRevenuePaid("bn-9", info);
  Frames(1);
  // The text matches more than the three per-format events, so the loop keeps those that carry a
  // requestId.
  auto tracked = Events("ad_revenue_");
  std::vector<std::string> ids;
  for (const auto& e : tracked) {
    if (e.info.contains("requestId")) ids.push_back(e.info["requestId"]);
  }
  EXPECT_THAT(ids, ElementsAre("", "", ""));
  // The rest of the fan-out went on.
  EXPECT_EQ(AttributionEvents().size(), 6u);
}

// The simulated MAX pays a shown ad's revenue, and start-up on the device
// routes it into the fan-out.
TEST_F(RevenueTest, AShownMaxAdHasItsRevenueReported) {
  ads_test::UseAdConfig();
  ads_test::FakeStrategy strategy;
  strategy.Install();
  engine::MaxSimulator::settings().playSeconds = -1;
  QOR::Ad::Init();
  Frames(3);
  ASSERT_FALSE(QOR::Ad::rewardedUnits().empty());
  auto unit = QOR::Ad::rewardedUnits()[0];
  // The id comes from the unit that start-up created, so the script below reaches that unit's
  // load.
  const std::string id = unit->GetAdInfo()->adUnitId;
  engine::MaxSimulator::ScriptLoad(id, engine::MaxLoadOutcome::Fill(0.004, "NetA"));
  Frames(2);
  ASSERT_TRUE(unit->IsReady());
  // All three callbacks are null; the revenue must be reported without them.
  unit->Show("scene", nullptr, nullptr, nullptr);
  Frames(2);
  auto tracked = Events("ad_revenue_rewarded");
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].info["requestId"], unit->GetRequestId());
  // The simulated MAX fill takes the revenue of one impression, so 0.004 arrives unchanged, with
  // no division by 1000 as for an eCPM.
  EXPECT_EQ(tracked[0].info["revenue"], 0.004);
}

}  // namespace

/*
 * Checks how Ad::Init and Ad::StartThrottle turn the configuration, the MAX start event and the
 * strategy answers into ad units. A fake strategy records which codes are asked for and replies
 * only when a test calls Answer; stepping frames then lets queued work run before the unit lists,
 * slots and recorded SDK calls are read. The platform decides the path: a device waits for MAX,
 * other platforms make the units at once, and the editor starts nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "ads/Ad.h"
#include "ads/bigo/BigoAdapters.h"
#include "ads/netmarvel/NMAds.h"
#include "engine/core/GameObject.h"
#include "engine/native/AndroidJava.h"
#include "engine/vendor/BigoSdk.h"
#include "engine/vendor/MaxSdk.h"
#include "engine/vendor/NetMarvelClasses.h"
#include "engine/vendor/RevenueSdk.h"
#include "sdk/MainThreadDispatcher.h"
#include "sdk/QORConfig.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/util/EncryUtil.h"
#include "tests/ads/AdTestSupport.h"
#include "tests/ads/FakeUnits.h"
#include "tests/ads/StartupSupport.h"

namespace {

using ads_test::kMaxKey;
using engine::MaxSimulator;
using QOR::Ad;
using QOR::VokData;
using ::testing::ElementsAre;

std::vector<std::string> BigoStarts() {
  std::vector<std::string> out;
  for (const auto& call : engine::BigoSdk::Recorder().Calls()) {
    if (call.method == "initialize") out.push_back(call.ToString());
  }
  return out;
}

// The NetMarvel start and the units made for the networks outside MAX, list
// by list, as "Type(unit id, floor)" ("Type(unit id)" for NetMarvel).
std::vector<std::string> MadeUnits() {
  std::vector<std::string> out;
  for (const auto& call : engine::AndroidJavaRuntime::Calls()) {
    if (call.className == engine::netmarvel::kUtilsClass && call.member == "init") {
      out.push_back("NetMarvel.Init(" + engine::FromJava<std::string>(call.args.at(0)) + ")");
    }
  }
  // The lambda is generic because the three lists hold different interface types. Units made for
  // MAX match neither cast and are left out, so the result shows just what the strategy list
  // brought in.
  auto add = [&out](const auto& units, const char* bigo, const char* netMarvel) {
    for (const auto& unit : units) {
      const QOR::GGAdInfo* info = unit->GetAdInfo();
      if (std::dynamic_pointer_cast<QOR::BigoAdapter>(unit)) {
        out.push_back(std::string(bigo) + "(" + info->adUnitId + ", " + QOR::AdText::Number(info->floorPrice) + ")");
      } else if (std::dynamic_pointer_cast<QOR::NetMarvelUnit>(unit)) {
        out.push_back(std::string(netMarvel) + "(" + info->adUnitId + ")");
      }
    }
  };
  add(Ad::rewardedUnits(), "BigoRewardVideoAdapter", "NMVideoAd");
  add(Ad::interstitialUnits(), "BigoInterstitialAdapter", "NMInterstitiaAd");
  // No table row expects a NetMarvel app-open unit. If one were made, it would appear without a
  // type name and break the comparison.
  add(Ad::openAdUnits(), "BigoOpenAdapter", "");
  return out;
}

VokData Entry(const std::string& key, const std::string& value, const std::string& vid = "7") {
  VokData d;
  d.vid = vid;
  d.fields.push_back({key, value, 0});
  return d;
}

std::string ConfigList(const QOR::Json& configs) { return QOR::Json{{"configs", configs}}.dump(); }

// Raw pointers to the current units, kept only to compare the slots before and after a call; they
// own nothing.
struct iAdSlots {
  QOR::iRewarVideoAd* rewarded;
  QOR::iInterstitialAd* interstitial;
};

class AdStartupTest : public ads_test::AdTest {
 protected:
  AdStartupTest() { Setup(); }
  void Setup(const std::string& maxKey = kMaxKey) {
    ads_test::UseAdConfig(maxKey);
    strategy.Install();
  }
  // The order matters: the platform is set before Start() so that the new run begins on it, and
  // the configuration and the fake strategy are installed after it, for that run.
  void Restart(engine::RuntimePlatform platform, const std::string& maxKey = kMaxKey) {
    platform_ = platform;
    Start();
    Setup(maxKey);
  }
  ads_test::FakeStrategy strategy;
};

TEST_F(AdStartupTest, OnADeviceTheUnitsComeWithTheMaxInitialisedEvent) {
  // Holding the MAX start opens a gap between Init and the event, in which the test can see that
  // no unit exists yet, however many frames pass.
  MaxSimulator::settings().holdInit = true;
  Ad::Init();
  engine::GameObject* host = engine::GameObject::Find("Ad");
  ASSERT_NE(host, nullptr);
  EXPECT_NE(host->GetComponent<Ad>(), nullptr);
  EXPECT_NE(host->GetComponent<QOR::MainThreadDispatcher>(), nullptr);
  // This is already true before MAX answers, so it tells that Init has run and not that units are
  // there to show.
  EXPECT_TRUE(Ad::isInitialized());
  EXPECT_THAT(MaxSimulator::Recorder().Texts(),
              ElementsAre("setVerboseLogging(false)", std::string("setSdkKey(") + kMaxKey + ")", "initializeSdk()"));
  EXPECT_THAT(strategy.Codes(), ElementsAre("ad_strategy", "ad_bidding", "ad_common"));
  Frames(2);
  EXPECT_TRUE(Ad::rewardedUnits().empty());
  EXPECT_EQ(Ad::RewardVideo(), nullptr);

  MaxSimulator::CompleteInit();
  Frames(1);
  ASSERT_EQ(Ad::rewardedUnits().size(), 1u);
  ASSERT_EQ(Ad::interstitialUnits().size(), 1u);
  ASSERT_EQ(Ad::openAdUnits().size(), 1u);
  EXPECT_EQ(Ad::RewardVideo(), Ad::rewardedUnits()[0].get());
  EXPECT_EQ(Ad::Interstitial(), Ad::interstitialUnits()[0].get());
  EXPECT_EQ(Ad::OpenAd(), Ad::openAdUnits()[0].get());
  EXPECT_NE(Ad::Banner(), nullptr);
  EXPECT_EQ(Ad::RewardVideo()->GetAdInfo()->adUnitId, "rv");
  EXPECT_THAT(MaxSimulator::Recorder().Texts(),
              ::testing::IsSupersetOf({"loadInterstitial(in)", "loadRewardedAd(rv)", "loadAppOpenAd(op)"}));
  // The key has to reach the SDK, as the recorded setSdkKey call shows, but must not turn up in a
  // log line.
  for (const auto& line : log_.Texts()) EXPECT_EQ(line.find(kMaxKey), std::string::npos) << line;
}

TEST_F(AdStartupTest, ASecondInitRepeatsTheFetchesButMakesNothingTwice) {
  Ad::Init();
  Frames(1);
  Ad::Init();
  Frames(2);
  EXPECT_EQ(Ad::rewardedUnits().size(), 1u);
  EXPECT_EQ(Ad::interstitialUnits().size(), 1u);
  EXPECT_EQ(engine::MaxSdk::OnSdkInitializedEvent().Count(), 1u);
  // Three codes for each of the two Init calls: the fetches are repeated, while the host object,
  // the MAX handler and the units are not.
  EXPECT_EQ(strategy.Codes().size(), 6u);
  EXPECT_EQ(engine::FindObjectsOfType<Ad>().size(), 1u);

  // Forwarding is registered once, however many configurations ask for it.
  strategy.Answer("ad_common", true, {Entry("ad_common", R"({"forwardRevenue":true})")});
  strategy.Answer("ad_common", true, {Entry("ad_common", R"({"forwardRevenue":true})")});
  ASSERT_TRUE(Ad::commonConfig());
  EXPECT_TRUE(Ad::commonConfig()->forwardRevenue);
  // The scripted fill gives rv an ad before its revenue is reported. Had the two answers
  // registered forwarding twice, the one payment would be recorded as two calls.
  MaxSimulator::ScriptLoad("rv", engine::MaxLoadOutcome::Fill(0.2, "NetA"));
  Frames(1);
  MaxSimulator::RevenuePaid("rv");
  Frames(1);
  EXPECT_EQ(engine::RevenueSdk::Recorder().Calls().size(), 1u);
  EXPECT_EQ(engine::RevenueSdk::Recorder().Calls()[0].args[0], "AppsFlyer");
  EXPECT_EQ(engine::RevenueSdk::Recorder().Calls()[0].args[2], "rv");
}

// Neither case makes a host object, a fetch or a unit, yet a show still answers its caller at
// once: in the editor with success, and on Android without a key with a fail. Five show calls must
// give five results, one callback each.
TEST_F(AdStartupTest, TheEditorAndAnEmptyKeyStartNothing) {
  struct Row {
    engine::RuntimePlatform platform;
    const char* key;
    const char* showResult;  // what a show call runs
  } rows[] = {{engine::RuntimePlatform::Editor, kMaxKey, "success"}, {engine::RuntimePlatform::Android, "", "fail"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    Restart(row.platform, row.key);
    Ad::Init();
    Ad::StartThrottle();
    Frames(2);
    EXPECT_EQ(engine::GameObject::Find("Ad"), nullptr);
    EXPECT_TRUE(MaxSimulator::Recorder().Calls().empty());
    EXPECT_TRUE(strategy.asked.empty());
    EXPECT_TRUE(Ad::rewardedUnits().empty());
    std::vector<std::string> ran;
    auto ok = [&] { ran.push_back("success"); };
    auto fail = [&] { ran.push_back("fail"); };
    Ad::ShowVideo("Home", ok, fail);
    Ad::ShowVideoBidding("Home", ok, fail);
    Ad::ShowInterstitial("Home", ok, fail);
    Ad::ShowInterstitialBidding("Home", ok, fail);
    Ad::ShowOpenAd("Home", ok, fail);
    EXPECT_EQ(ran, std::vector<std::string>(5, row.showResult));
    // Availability is false in the editor as well, although the shows there succeed.
    EXPECT_FALSE(Ad::IsVideoAvailable());
  }
}

TEST_F(AdStartupTest, OtherPlatformsMakeTheUnitsAtOnceAndFetchOnlyTheThrottleList) {
  Restart(engine::RuntimePlatform::Other);
  engine::GameObject::Create("Ad");  // a host without the component gets it
  Ad::Init();
  EXPECT_NE(engine::GameObject::Find("Ad")->GetComponent<Ad>(), nullptr);
  // No frame is stepped after Init, so the unit must have been made inside the call and not by a
  // later event.
  EXPECT_EQ(Ad::rewardedUnits().size(), 1u);
  EXPECT_TRUE(strategy.asked.empty());
  Ad::StartThrottle();
  EXPECT_THAT(strategy.Codes(), ElementsAre("ad_throttle"));
}

// Network names match without regard to case, and "bigo-2" counts as Bigo. NetMarvel units are
// made only while no Bigo entry has come before: in the second row both networks get units, in the
// third NetMarvel gets none. There Bigo starts once with b1, yet the units carry the ids and the
// 0.5 floor of the second entry. Without an appId, as in the first row, NetMarvel units are made
// but no init call is recorded.
TEST_F(AdStartupTest, TheStrategyWalkStartsBigoOnceAndNetMarvelUntilBigo) {
  struct Row {
    const char* name;
    QOR::Json configs;
    std::vector<std::string> bigo;
    std::vector<std::string> standIns;
  } rows[] = {
      {"netmarvel only",
       QOR::Json::array({{{"network", "netmarvel"}, {"videoUnitId", "nv"}}}),
       {},
       {"NMVideoAd(nv)", "NMInterstitiaAd()"}},
      {"netmarvel, bigo",
       QOR::Json::array({{{"network", "NetMarvel"}, {"appId", "nm"}, {"videoUnitId", "nv"}, {"insUnitId", "ni"}},
                         {{"network", "BIGO"}, {"appId", "b1"}, {"openUnitId", "bo"}}}),
       {"initialize(b1, false, {})"},
       {"NetMarvel.Init(nm)", "NMVideoAd(nv)", "BigoRewardVideoAdapter(, 0)", "NMInterstitiaAd(ni)",
        "BigoInterstitialAdapter(, 0)", "BigoOpenAdapter(bo, 0)"}},
      {"bigo, bigo, netmarvel",
       QOR::Json::array(
           {{{"network", "Bigo"}, {"appId", "b1"}, {"videoUnitId", "bv1"}, {"bigoExtra", "x"}},
            {{"network", "bigo-2"}, {"appId", "b2"}, {"videoUnitId", "bv2"}, {"insUnitId", "bi2"}, {"floorPrice", 0.5}},
            {{"network", "netmarvel"}, {"appId", "nm"}}}),
       {R"(initialize(b1, false, {"extra":"x"}))"},
       {"BigoRewardVideoAdapter(bv2, 0.5)", "BigoInterstitialAdapter(bi2, 0.5)", "BigoOpenAdapter(, 0.5)"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart(engine::RuntimePlatform::Android);
    Ad::Init();
    strategy.Answer("ad_strategy", true, {Entry("ad_strategy", ConfigList(row.configs))});
    Frames(2);
    EXPECT_EQ(BigoStarts(), row.bigo);
    EXPECT_EQ(MadeUnits(), row.standIns);
    // The stored list keeps the entries that made nothing too, such as the second Bigo entry's
    // followers.
    EXPECT_EQ(Ad::instance()->strategyConfigs.size(), row.configs.size());
  }
  // After Bigo has started, a later list refreshes the strategy only.
  Ad::Init();
  // A value that does not parse is skipped and the next one is still used. The valid list replaces
  // the three entries of the last row with one, and Bigo is not started again.
  strategy.Answer(
      "ad_strategy", true,
      {Entry("ad_strategy", "{not json"), Entry("ad_strategy", ConfigList(QOR::Json::array({{{"network", "bigo"}}})))});
  Frames(2);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "skipped a malformed ad_strategy value"));
  EXPECT_EQ(Ad::instance()->strategyConfigs.size(), 1u);
  EXPECT_EQ(BigoStarts().size(), 1u);
}

TEST_F(AdStartupTest, TheBiddingSwitchIsResetAtEachStartAndFilledFromTheAnswer) {
  // Caps left from before must not outlive a start: Init sets them back to 0, which holds until an
  // answer arrives.
  Ad::SetBiddingSwitch({4, 4});
  Ad::Init();
  EXPECT_EQ(Ad::biddingSwitch().interstitialSubstituteCap, 0);
  // The broken entry is passed over, so the caps and also the strategy id come from the second
  // one: 2, 3 and "9", not "8".
  strategy.Answer("ad_bidding", true,
                  {Entry("ad_bidding", "{not json", "8"),
                   Entry("ad_bidding", R"({"interstitialSubstituteCap":2,"openAdSubstituteCap":3})", "9")});
  EXPECT_EQ(Ad::biddingSwitch().interstitialSubstituteCap, 2);
  EXPECT_EQ(Ad::biddingSwitch().openAdSubstituteCap, 3);
  EXPECT_EQ(QOR::Analytics::GetStrategyID(), "9");
  strategy.Answer("ad_common", false, {});
  EXPECT_FALSE(Ad::commonConfig());
}

TEST_F(AdStartupTest, StartThrottleAddsThrottledUnitsThatAreNotCurrent) {
  Ad::Init();
  Frames(1);
  iAdSlots before{Ad::RewardVideo(), Ad::Interstitial()};
  Ad::StartThrottle();
  // Units are made only for the ids an entry gives. The second entry has no interstitial id, so
  // the lists grow from 1 to 3 rewarded and from 1 to 2 interstitial units, behind the MAX unit at
  // index 0.
  strategy.Answer("ad_throttle", true,
                  {Entry("ad_throttle", ConfigList(QOR::Json::array({{{"videoUnitId", "tv1"}, {"insUnitId", "ti1"}},
                                                                     {{"videoUnitId", "tv2"}}})))});
  ASSERT_EQ(Ad::rewardedUnits().size(), 3u);
  ASSERT_EQ(Ad::interstitialUnits().size(), 2u);
  EXPECT_EQ(Ad::rewardedUnits()[1]->GetAdInfo()->adUnitId, "tv1");
  EXPECT_EQ(Ad::rewardedUnits()[2]->GetAdInfo()->adUnitId, "tv2");
  EXPECT_EQ(Ad::interstitialUnits()[1]->GetAdInfo()->adUnitId, "ti1");
  EXPECT_EQ(Ad::RewardVideo(), before.rewarded);
  EXPECT_EQ(Ad::Interstitial(), before.interstitial);
  EXPECT_EQ(Ad::throttleConfigs().size(), 2u);

  // A failed answer and an empty one must both leave the lists as they are.
  Ad::StartThrottle();
  strategy.Answer("ad_throttle", false, {});
  Ad::StartThrottle();
  strategy.Answer("ad_throttle", true, {});
  EXPECT_EQ(Ad::rewardedUnits().size(), 3u);
}

// The name is compared with its case, so "netmarvel" is passed over, and the search stops at the
// first match in the order of adding. Both the pause and the resume are handed on.
TEST_F(AdStartupTest, APauseReachesTheFirstUnitNamedNetMarvelExactly) {
  Ad::Init();
  Frames(1);
  auto other = ads_test::Fake("a", 0, "netmarvel");
  auto first = ads_test::Fake("b", 0, "NetMarvel");
  auto second = ads_test::Fake("c", 0, "NetMarvel");
  Ad::AddUnit(std::static_pointer_cast<QOR::iRewarVideoAd>(other));
  Ad::AddUnit(std::static_pointer_cast<QOR::iRewarVideoAd>(first));
  Ad::AddUnit(std::static_pointer_cast<QOR::iRewarVideoAd>(second));
  engine().SetApplicationPaused(true);
  engine().SetApplicationPaused(false);
  EXPECT_TRUE(other->pauses.empty());
  EXPECT_THAT(first->pauses, ElementsAre(true, false));
  EXPECT_TRUE(second->pauses.empty());
}

}  // namespace

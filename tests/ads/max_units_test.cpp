/*
 * Drives the rewarded, interstitial, app-open and banner units against a simulated MAX SDK and
 * checks loading, back-off, throttling, callbacks, events and counters. Init starts a full-screen
 * unit's first load unless the unit is throttled. ScriptLoad decides how a load of that unit id
 * answers, and the answer arrives when frames run, so a script may be set after the load began.
 * Show, Hide, Reward and DisplayFail then play the ad's course, and recorded SDK calls, tracked
 * events and Heard lists are the evidence. Tests that loop over rows call Start to begin each row
 * afresh.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "ads/ADEventTracker.h"
#include "ads/AdCounters.h"
#include "ads/max/MaxBannerAd.h"
#include "ads/max/MaxInterstitialAd.h"
#include "ads/max/MaxOpenAd.h"
#include "ads/max/MaxRewardVideoAd.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/vendor/MaxSdk.h"
#include "sdk/Events.h"
#include "tests/ads/AdTestSupport.h"

namespace {

using engine::MaxErrorCode;
using engine::MaxLoadOutcome;
using engine::MaxSimulator;
using QOR::ThrottleConfig;
using ::testing::ElementsAre;

// Limits loose enough that nothing is throttled until a test tightens one. A maxDailyShows of -1
// sets no cap, whereas 0 throttles from the start.
ThrottleConfig Units() {
  ThrottleConfig c;
  c.videoUnitId = "rv";
  c.insUnitId = "in";
  c.openUnitId = "op";
  c.bannerUnitId = "bn";
  c.floorPrice = 0.003;
  c.maxDailyShows = -1;
  c.ctrMinShows = 1000;
  c.ctrMaxPercent = 100;
  c.multiClickMaxAds = 100;
  c.multiClickThreshold = 2;
  // Matched as a part of the network's name and without regard to case: "Counted Exchange" falls
  // under it, "elsewhere" does not.
  c.networkNames = {"counted"};
  return c;
}

// What a show request heard, in order.
struct Heard {
  std::vector<std::string> calls;
  // The delegate keeps a pointer to this Heard, which therefore has to stay in place and alive for
  // as long as a unit may call it.
  QOR::ADDelegate Cb(const std::string& name) {
    return [this, name](const std::string& scene) { calls.push_back(name + ":" + scene); };
  }
};

class MaxUnitsTest : public ads_test::AdTest {
 protected:
  MaxUnitsTest() {
    QOR::Events::_onAdShowEvent().Add([this](bool shown) { adShows.push_back(shown); });
  }
  // Creates the unit and initialises it with c. The load counts asserted in the tests include the
  // load that Init starts.
  template <class Unit>
  std::shared_ptr<Unit> Make(const ThrottleConfig& c = Units()) {
    auto unit = std::make_shared<Unit>();
    unit->Init(c);
    return unit;
  }
  // Counts recorded SDK calls whose whole text equals the argument, unit id included, so another
  // unit's calls do not add to it.
  int Calls(const std::string& text) {
    int n = 0;
    for (const auto& t : MaxSimulator::Recorder().Texts()) n += t == text;
    return n;
  }
  std::vector<bool> adShows;
};

TEST_F(MaxUnitsTest, FailedLoadsBackOffFromTwoToSixtyFourSecondsAndASuccessResets) {
  auto unit = Make<QOR::MaxRewardVideoAd>();
  // Answers are used up in order, one per load: the load from Init takes the first, each retry the
  // next, and the fill is left for the eighth.
  for (int i = 0; i < 7; ++i) MaxSimulator::ScriptLoad("rv", MaxLoadOutcome::Error(MaxErrorCode::NoFill, "none"));
  MaxSimulator::ScriptLoad("rv", MaxLoadOutcome::Fill(0.01, "NetA"));
  std::vector<int> waits;
  double lastLoad = engine().time().realtime_since_startup;
  int loads = Calls("loadRewardedAd(rv)");
  // The expected waits add up to 190 s. At 60 frames a second the limit is 260 s, so a unit that
  // stops retrying fails the test instead of hanging it.
  for (int frame = 0; frame < 60 * 260 && waits.size() < 7; ++frame) {
    Frames(1);
    if (int now = Calls("loadRewardedAd(rv)"); now != loads) {
      loads = now;
      double t = engine().time().realtime_since_startup;
      // The retry is noticed on a frame boundary, a little after its time, so the wait is rounded
      // to the nearest second.
      waits.push_back(static_cast<int>(t - lastLoad + 0.5));
      lastLoad = t;
    }
  }
  EXPECT_THAT(waits, ElementsAre(2, 4, 8, 16, 32, 64, 64));
  Frames(2);
  EXPECT_TRUE(unit->IsReady());
  EXPECT_EQ(unit->retryCount(), 0);

  // Shown and closed; the reload fails once and waits 2 s again.
  MaxSimulator::ScriptLoad("rv", MaxLoadOutcome::Error(MaxErrorCode::NoFill, "none"));
  unit->Show("Home", nullptr, nullptr, nullptr);
  Frames(1);
  MaxSimulator::Hide("rv");
  Frames(2);
  EXPECT_EQ(unit->retryCount(), 1);
  // The failed reload is already in this count. The next must come 2 s after the failure: none at
  // 1.9 s, one at 2.1 s.
  loads = Calls("loadRewardedAd(rv)");
  engine().StepSeconds(1.9f);
  EXPECT_EQ(Calls("loadRewardedAd(rv)"), loads);
  engine().StepSeconds(0.2f);
  EXPECT_EQ(Calls("loadRewardedAd(rv)"), loads + 1);
  auto failures = Events(std::string(QOR::ADEventTracker::kLoadFailure));
  ASSERT_FALSE(failures.empty());
  EXPECT_EQ(failures[0].msg, "load failed: NoFill - none");
  EXPECT_EQ(failures[0].info["network"], "MAX");
}

// With no fill and a show every second, each interstitial and app-open unit
// keeps one load cycle: its loads follow the back-off alone.
TEST_F(MaxUnitsTest, ShowsWithoutFillStartNoLoadWhileARetryWaits) {
  MaxSimulator::settings().mode = MaxSimulator::Mode::Empty;
  auto inter = Make<QOR::MaxInterstitialAd>();
  auto open = Make<QOR::MaxOpenAd>();
  for (int second = 0; second < 200; ++second) {
    inter->Show("Home", nullptr, nullptr);
    open->Show("Start", nullptr, nullptr);
    engine().StepSeconds(1.0f);
  }
  // The first load, then one after each wait: at 2, 6, 14, 30, 62, 126, 190 s.
  EXPECT_EQ(Calls("loadInterstitial(in)"), 8);
  EXPECT_EQ(Calls("loadAppOpenAd(op)"), 8);
  // The eighth load, at 190 s, fails as well and starts another 64 s wait. That one would end at
  // 254 s, after the 200 s loop, hence eight waits for eight loads.
  EXPECT_EQ(log_.Count("[max_interstitial] in retrying in"), 8u);
  EXPECT_EQ(log_.Count("[max_app_open] op retrying in"), 8u);
  EXPECT_EQ(inter->retryCount(), 8);
}

// Two shows that find no ad: only a unit with no load in flight and no retry
// waiting starts one, and then only once.
TEST_F(MaxUnitsTest, AShowWithoutAnAdLoadsOnlyWhenTheUnitIsIdle) {
  struct Row {
    const char* name;
    bool throttledAtInit;  // so that Init loads nothing
    bool failFirstLoad;
    // Loads in total, Init's included. Idle: the first show starts one and the second finds it in
    // flight. In the other rows Init's load is the only one.
    int loads;
  } rows[] = {
      {"idle", true, false, 1},
      {"a load in flight", false, false, 1},
      {"a retry waiting", false, true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Start();
    ThrottleConfig c = Units();
    // The cap stops the load of Init but not the one a show asks for.
    if (row.throttledAtInit) c.maxDailyShows = 0;
    auto inter = Make<QOR::MaxInterstitialAd>(c);
    if (row.failFirstLoad) {
      MaxSimulator::ScriptLoad("in", MaxLoadOutcome::Error(MaxErrorCode::NoFill, "none"));
      Frames(1);
      ASSERT_FALSE(inter->isLoading());
    }
    Heard heard;
    inter->Show("Home", heard.Cb("fail"), heard.Cb("hide"));
    inter->Show("Home", heard.Cb("fail"), heard.Cb("hide"));
    EXPECT_EQ(Calls("loadInterstitial(in)"), row.loads);
    EXPECT_THAT(heard.calls, ElementsAre("fail:Home", "fail:Home"));
  }
}

TEST_F(MaxUnitsTest, EventsReachOnlyTheUnitOfTheirIdButTheAppOpenUnitTakesAll) {
  ThrottleConfig second = Units();
  second.insUnitId = "in2";
  auto a = Make<QOR::MaxInterstitialAd>();
  auto b = Make<QOR::MaxInterstitialAd>(second);
  auto open = Make<QOR::MaxOpenAd>();
  MaxSimulator::ScriptLoad("in", MaxLoadOutcome::Fill(0.4, "NetA"));
  Frames(1);
  EXPECT_EQ(a->GetAdInfo()->revenue, 0.4);
  EXPECT_EQ(a->GetNetworkName(), "NetA");
  EXPECT_EQ(b->GetAdInfo()->revenue, 0);
  // The id "in2" has had no answer yet. Were the fill of "in" taken by b, this would be false.
  EXPECT_TRUE(b->isLoading());
  EXPECT_EQ(open->GetAdInfo()->revenue, 0);

  // The app-open unit hears an app-open event of any unit id.
  engine::MaxSdk::LoadAppOpenAd("someone-else");
  MaxSimulator::ScriptLoad("someone-else", MaxLoadOutcome::Fill(0.7, "NetB"));
  Frames(1);
  EXPECT_EQ(open->GetAdInfo()->revenue, 0.7);
  // Revenue comes from the foreign event, the floor price from the unit's own config.
  EXPECT_EQ(open->GetAdInfo()->floorPrice, 0.003);

  Heard heardA, heardB;
  a->Show("Home", heardA.Cb("fail"), heardA.Cb("hide"));
  Frames(1);
  MaxSimulator::Hide("in");
  Frames(1);
  EXPECT_THAT(heardA.calls, ElementsAre("hide:Home"));
  EXPECT_TRUE(heardB.calls.empty());
  // Both interstitial units listen, yet one impression is counted once.
  EXPECT_EQ(QOR::AdCounters::ShowCount(), 1);
}

TEST_F(MaxUnitsTest, ClicksOfACountedNetworkAreRecordedPerAdAtClose) {
  auto unit = Make<QOR::MaxRewardVideoAd>();
  // Plays one ad from load to close and returns the click count read while it is still open, since
  // the close sets the count back to zero. The load in flight, from Init or from the previous
  // close, takes the script.
  auto showAndClick = [&](const std::string& network, int clicks) {
    MaxSimulator::ScriptLoad("rv", MaxLoadOutcome::Fill(0.1, network));
    Frames(1);
    unit->Show("Home", nullptr, nullptr, nullptr);
    Frames(1);
    for (int i = 0; i < clicks; ++i) MaxSimulator::Click("rv");
    Frames(1);
    int during = unit->clickCount();
    MaxSimulator::Hide("rv");
    Frames(1);
    return during;
  };
  EXPECT_EQ(showAndClick("Counted Exchange", 3), 3);
  // The close appends the ad's clicks to the list as one entry, so three clicks on one ad give {3}
  // rather than three entries.
  EXPECT_EQ(unit->throttle().LoadValueList(), std::vector<int>{3});
  EXPECT_EQ(unit->throttle().GetHitCount(), 3);
  EXPECT_EQ(unit->throttle().GetShowCount(), 1);
  EXPECT_EQ(unit->clickCount(), 0);

  // An ad of an uncounted network leaves the click list and the throttle's show count as they
  // were.
  EXPECT_EQ(showAndClick("elsewhere", 2), 0);
  EXPECT_EQ(unit->throttle().LoadValueList(), std::vector<int>{3});
  EXPECT_EQ(unit->throttle().GetShowCount(), 1);

  EXPECT_EQ(showAndClick("counted", 1), 1);  // a new ad: its first click counts 1
  EXPECT_EQ(unit->throttle().LoadValueList(), (std::vector<int>{3, 1}));
  EXPECT_EQ(Events(std::string(QOR::ADEventTracker::kClicked)).size(), 6u);
}

// A throttled scene lowers the price to -1 only if the network is a counted one or no ad is ready.
// A ready ad of another network keeps its revenue of 0.25.
TEST_F(MaxUnitsTest, PriceIsMinusOneWhenThrottledRevenueWhenReadyElseZero) {
  struct Row {
    const char* name;
    bool loaded;
    const char* network;
    bool throttled;
    double price;
  } rows[] = {
      {"ready, counted network, throttled", true, "counted", true, -1},
      {"ready, other network, throttled", true, "other", true, 0.25},
      {"not ready, throttled", false, "", true, -1},
      {"not ready, open", false, "", false, 0},
      {"ready, open", true, "counted", false, 0.25},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Start();
    ThrottleConfig c = Units();
    c.allowedScenes = "Home";  // "Chest" is throttled, "Home" and no scene are not
    auto unit = Make<QOR::MaxInterstitialAd>(c);
    if (row.loaded) MaxSimulator::ScriptLoad("in", MaxLoadOutcome::Fill(0.25, row.network));
    Frames(1);
    EXPECT_EQ(unit->GetPrice(row.throttled ? "Chest" : "Home"), row.price);
  }
}

TEST_F(MaxUnitsTest, ShowPathsPerFormat) {
  // Offline: the rewarded unit fails before anything else.
  auto rewarded = Make<QOR::MaxRewardVideoAd>();
  Heard offline;
  // The unit is now offline and also still without an ad; the reason checked below shows that the
  // network is looked at first.
  engine::Network::set_internetReachability(engine::NetworkReachability::NotReachable);
  rewarded->Show("Home", offline.Cb("reward"), offline.Cb("fail"), offline.Cb("hide"));
  EXPECT_THAT(offline.calls, ElementsAre("fail:Home"));
  auto trig = Events(std::string(QOR::ADEventTracker::kTriggeredFail));
  ASSERT_EQ(trig.size(), 1u);
  EXPECT_EQ(trig[0].msg, QOR::MaxFullscreenAd::kNoNetworkReason);
  engine::Network::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

  // Not ready: the rewarded unit starts no load; the interstitial one loads
  // only when neither a load is in flight nor a retry waits.
  int rvLoads = Calls("loadRewardedAd(rv)");
  Heard notReady;
  rewarded->Show("Home", notReady.Cb("reward"), notReady.Cb("fail"), notReady.Cb("hide"));
  EXPECT_EQ(Calls("loadRewardedAd(rv)"), rvLoads);
  auto inter = Make<QOR::MaxInterstitialAd>();
  inter->Show("Home", notReady.Cb("fail"), notReady.Cb("hide"));  // its first load is in flight
  MaxSimulator::ScriptLoad("in", MaxLoadOutcome::Error(MaxErrorCode::NoFill, "none"));
  Frames(1);  // failed; waiting to retry
  inter->Show("Home", notReady.Cb("fail"), notReady.Cb("hide"));
  EXPECT_EQ(Calls("loadInterstitial(in)"), 1);
  EXPECT_THAT(notReady.calls, ElementsAre("fail:Home", "fail:Home", "fail:Home"));
  EXPECT_EQ(Events(std::string(QOR::ADEventTracker::kTriggeredFail)).size(), 4u);

  // Ready: the show goes to MAX; the trigger event comes before it for a
  // rewarded ad and after it otherwise; Android marks the show pending once.
  MaxSimulator::ScriptLoad("rv", MaxLoadOutcome::Fill(0.2, "NetA"));
  MaxSimulator::ScriptLoad("in", MaxLoadOutcome::Fill(0.2, "NetA"));
  engine().StepSeconds(2.1f);  // the interstitial's retry loads
  ASSERT_EQ(Calls("loadInterstitial(in)"), 2);
  rewarded->Show("Home", nullptr, nullptr, nullptr);
  inter->Show("Home", nullptr, nullptr);
  EXPECT_EQ(Calls("showRewardedAd(rv)"), 1);
  EXPECT_EQ(Calls("showInterstitial(in)"), 1);
  EXPECT_EQ(Events(std::string(QOR::ADEventTracker::kTriggeredSuccess)).size(), 2u);
  EXPECT_TRUE(rewarded->TakeShowPending());
  // Taking the flag clears it, so one show can be claimed once.
  EXPECT_FALSE(rewarded->TakeShowPending());
  EXPECT_TRUE(inter->TakeShowPending());
}

TEST_F(MaxUnitsTest, EditorShowsSucceedAtOnce) {
  // Set before Start, so that the engine comes up for this platform.
  platform_ = engine::RuntimePlatform::Editor;
  Start();
  auto rewarded = Make<QOR::MaxRewardVideoAd>();
  auto inter = Make<QOR::MaxInterstitialAd>();
  Heard heard;
  rewarded->Show("Home", heard.Cb("reward"), heard.Cb("fail"), heard.Cb("hide"));
  inter->Show("Wheel", heard.Cb("fail"), heard.Cb("hide"));
  // No frame is run: the callbacks come from within Show. The rewarded unit reports only the
  // reward, the interstitial its hide.
  EXPECT_THAT(heard.calls, ElementsAre("reward:Home", "hide:Wheel"));
  EXPECT_EQ(Calls("showRewardedAd(rv)") + Calls("showInterstitial(in)"), 0);
}

// In each row the hide callback comes first. The verdict follows as a reward or, once the wait is
// over without one, as a failure. A reward that comes later still pays, after the failure was
// reported.
TEST_F(MaxUnitsTest, ARewardedShowPaysOnlyWithTheRewardAndOnce) {
  struct Row {
    const char* name;
    bool rewardBefore;
    bool rewardWithinWait;  // within the second after the close
    bool rewardLate;        // 3 s after the close
    std::vector<std::string> calls;
  } rows[] = {
      {"rewarded then closed", true, false, true, {"hide:Home", "reward:Home"}},
      {"reward just after the close", false, true, true, {"hide:Home", "reward:Home"}},
      {"closed without reward", false, false, false, {"hide:Home", "fail:<closed without reward>"}},
      {"reward 3 s after the close", false, false, true, {"hide:Home", "fail:<closed without reward>", "reward:Home"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Start();
    engine::PlayerPrefs::DeleteAll();
    adShows.clear();
    // Start has dropped the handler added in the fixture's constructor; two handlers would record
    // each change twice.
    QOR::Events::_onAdShowEvent().Add([this](bool shown) { adShows.push_back(shown); });
    auto unit = Make<QOR::MaxRewardVideoAd>();
    MaxSimulator::ScriptLoad("rv", MaxLoadOutcome::Fill(0.3, "NetA"));
    Frames(1);
    Heard heard;
    unit->Show("Home", heard.Cb("reward"), heard.Cb("fail"), heard.Cb("hide"));
    Frames(1);
    if (row.rewardBefore) MaxSimulator::Reward("rv");
    MaxSimulator::Hide("rv");
    MaxSimulator::Hide("rv");  // a second close of the same show is ignored
    Frames(1);
    // The ad's facts are gone as soon as the close is handled, while the verdict may still be
    // waiting for a late reward.
    EXPECT_EQ(unit->GetNetworkName(), "");
    EXPECT_EQ(unit->GetAdInfo()->revenue, 0);
    if (row.rewardWithinWait) MaxSimulator::Reward("rv");
    // Long enough for the wait to end, so an unrewarded show has failed before the late reward
    // arrives.
    engine().StepSeconds(3.0f);
    const bool reported = row.rewardBefore || row.rewardWithinWait || row.rewardLate;
    if (row.rewardLate) MaxSimulator::Reward("rv");
    if (reported) MaxSimulator::Reward("rv");  // never twice
    Frames(1);
    EXPECT_EQ(heard.calls, row.calls);
    EXPECT_THAT(adShows, ElementsAre(true, false));
    EXPECT_EQ(Calls("loadRewardedAd(rv)"), 2);  // reloaded after the close
    EXPECT_EQ(Events(std::string(QOR::ADEventTracker::kRewarded)).size(), 1u);
    EXPECT_EQ(QOR::AdCounters::RewardShowCount(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(QOR::MaxRewardVideoAd::kRewardCountKey), 0), reported ? 1 : 0);
  }
}

// A show of the rewarded unit first ends the one before it, whether that
// one's ad closed within the wait for a late reward or is still on screen.
TEST_F(MaxUnitsTest, ANewRewardedShowFirstEndsTheOneBefore) {
  // The fail callback gets this marker in place of a scene, which tells an unrewarded show from
  // one that could not play.
  const std::string notRewarded = "fail:" + std::string(QOR::kNotRewarded);
  struct Row {
    const char* name;
    // With secondPlays the reload after the close is given a fill; otherwise no ad is ready for
    // the second show.
    bool rewarded, closed, secondPlays;
    std::vector<std::string> first, second;
  } rows[] = {
      {"closed, then a show that plays", false, true, true, {"hide:s1", notRewarded}, {"hide:s2", "reward:s2"}},
      {"closed, then a show with no ad", false, true, false, {"hide:s1", notRewarded}, {"fail:s2"}},
      {"rewarded on screen, then a show", true, false, false, {"reward:s1"}, {"fail:s2"}},
      {"on screen, then a show", false, false, false, {notRewarded}, {"fail:s2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Start();
    auto unit = Make<QOR::MaxRewardVideoAd>();
    MaxSimulator::ScriptLoad("rv", MaxLoadOutcome::Fill(0.3, "NetA"));
    Frames(1);
    Heard first, second;
    unit->Show("s1", first.Cb("reward"), first.Cb("fail"), first.Cb("hide"));
    Frames(1);
    if (row.rewarded) MaxSimulator::Reward("rv");
    if (row.closed) MaxSimulator::Hide("rv");
    if (row.secondPlays) MaxSimulator::ScriptLoad("rv", MaxLoadOutcome::Fill(0.3, "NetA"));
    Frames(2);  // the close's reload has answered
    ASSERT_EQ(unit->IsReady(), row.secondPlays);
    unit->Show("s2", second.Cb("reward"), second.Cb("fail"), second.Cb("hide"));
    // No frame has run since the second Show, so Show itself settles the earlier request: a reward
    // already received is paid, and without one the show fails.
    EXPECT_EQ(first.calls, row.first);  // at once, within the wait
    Frames(1);
    if (row.secondPlays) MaxSimulator::Reward("rv");
    MaxSimulator::Hide("rv");
    engine().StepSeconds(3.0f);
    MaxSimulator::Reward("rv");
    Frames(1);
    // The close, the end of the wait and the late reward no longer belong to the earlier request,
    // so the first list must not grow.
    EXPECT_EQ(first.calls, row.first);
    EXPECT_EQ(second.calls, row.second);
  }
}

TEST_F(MaxUnitsTest, AThrottledUnitDoesNotReloadAfterItsClose) {
  ThrottleConfig c = Units();
  // Reached by this test's single impression.
  c.maxDailyShows = 1;
  auto unit = Make<QOR::MaxInterstitialAd>(c);
  MaxSimulator::ScriptLoad("in", MaxLoadOutcome::Fill(0.3, "counted"));
  Frames(1);
  unit->Show("Home", nullptr, nullptr);
  Frames(1);
  MaxSimulator::Hide("in");
  Frames(1);
  EXPECT_EQ(Calls("loadInterstitial(in)"), 1);
  EXPECT_TRUE(log_.Contains("is throttled; not reloading"));
}

TEST_F(MaxUnitsTest, DisplayFailuresReportAndReload) {
  auto rewarded = Make<QOR::MaxRewardVideoAd>();
  auto inter = Make<QOR::MaxInterstitialAd>();
  MaxSimulator::ScriptLoad("rv", MaxLoadOutcome::Fill(0.3, "NetA"));
  MaxSimulator::ScriptLoad("in", MaxLoadOutcome::Fill(0.3, "NetA"));
  Frames(1);
  Heard heard;
  rewarded->Show("Home", heard.Cb("reward"), heard.Cb("fail"), heard.Cb("hide"));
  inter->Show("Wheel", heard.Cb("fail"), heard.Cb("hide"));
  MaxSimulator::DisplayFail("rv", {MaxErrorCode::Unspecified, "broken"});
  MaxSimulator::DisplayFail("in", {MaxErrorCode::Unspecified, "broken"});
  Frames(1);
  EXPECT_THAT(heard.calls, ElementsAre("fail:Home", "fail:Wheel"));
  EXPECT_EQ(Events(std::string(QOR::ADEventTracker::kShowFailure)).size(), 2u);
  auto trig = Events(std::string(QOR::ADEventTracker::kTriggeredFail));
  ASSERT_EQ(trig.size(), 1u);  // the rewarded unit only
  // The rewarded unit repeats the display error as its trigger failure, besides the show failure
  // that both units track.
  EXPECT_EQ(trig[0].msg, "broken");
  EXPECT_EQ(Calls("loadRewardedAd(rv)"), 2);
  EXPECT_EQ(Calls("loadInterstitial(in)"), 2);
}

TEST_F(MaxUnitsTest, TheAppOpenHideWaitsForTheDispatcherAndItsImpressionCounts) {
  auto open = Make<QOR::MaxOpenAd>();
  MaxSimulator::ScriptLoad("op", MaxLoadOutcome::Fill(0.3, "NetA"));
  Frames(1);
  Heard heard;
  open->Show("Start", heard.Cb("fail"), heard.Cb("hide"));
  Frames(1);
  EXPECT_THAT(adShows, ElementsAre(true));
  EXPECT_EQ(QOR::AdCounters::ShowCount(), 1);
  // An app-open impression raises the general and daily counts but not the rewarded one.
  EXPECT_EQ(QOR::AdCounters::RewardShowCount(), 0);
  EXPECT_EQ(QOR::AdCounters::DailyShowCount(), 1);
  MaxSimulator::Hide("op");
  Frames(1);
  // The first frame takes in the close but leaves the callback queued; it runs in the next frame.
  EXPECT_TRUE(heard.calls.empty());
  Frames(1);
  EXPECT_THAT(heard.calls, ElementsAre("hide:Start"));
}

// Offline, no format plays its ad: each show fails with the no-network
// reason.
TEST_F(MaxUnitsTest, OfflineShowsOfEveryFormatFailWithoutPlaying) {
  auto rewarded = Make<QOR::MaxRewardVideoAd>();
  auto inter = Make<QOR::MaxInterstitialAd>();
  auto open = Make<QOR::MaxOpenAd>();
  for (const char* id : {"rv", "in", "op"}) MaxSimulator::ScriptLoad(id, MaxLoadOutcome::Fill(0.2, "NetA"));
  Frames(1);
  ASSERT_TRUE(rewarded->IsReady() && inter->IsReady() && open->IsReady());
  engine::Network::set_internetReachability(engine::NetworkReachability::NotReachable);
  Heard heard;
  rewarded->Show("Home", heard.Cb("reward"), heard.Cb("fail"), heard.Cb("hide"));
  inter->Show("Wheel", heard.Cb("fail"), heard.Cb("hide"));
  open->Show("Start", heard.Cb("fail"), heard.Cb("hide"));
  Frames(2);
  EXPECT_THAT(heard.calls, ElementsAre("fail:Home", "fail:Wheel", "fail:Start"));
  EXPECT_EQ(Calls("showRewardedAd(rv)") + Calls("showInterstitial(in)") + Calls("showAppOpenAd(op)"), 0);
  std::vector<std::string> reasons;
  for (const auto& e : Events(std::string(QOR::ADEventTracker::kTriggeredFail))) reasons.push_back(e.msg);
  const std::string offline(QOR::MaxFullscreenAd::kNoNetworkReason);
  EXPECT_THAT(reasons, ElementsAre(offline, offline, offline));
}

// A display failure reports the show that failed, reloads once even when the
// fail callback asks for another show, and ends the show: a stray close
// after it neither hides nor reloads.
TEST_F(MaxUnitsTest, ADisplayFailureReloadsOnceAndEndsTheShow) {
  for (bool isRewarded : {true, false}) {
    SCOPED_TRACE(isRewarded ? "rewarded" : "interstitial");
    Start();
    const std::string id = isRewarded ? "rv" : "in";
    std::shared_ptr<QOR::MaxFullscreenAd> unit;
    // The callback and show call each other, so show is declared first and filled in once the unit
    // exists.
    std::function<void()> show;
    Heard heard;
    int fails = 0;
    QOR::ADDelegate fail = [&](const std::string& scene) {
      heard.calls.push_back("fail:" + scene);
      // Only the first failure asks again. The second show finds no ad and fails from within, so
      // without this limit the two would recurse without end.
      if (fails++ == 0) show();
    };
    if (isRewarded) {
      auto rewarded = Make<QOR::MaxRewardVideoAd>();
      show = [&, rewarded] { rewarded->Show("Home", heard.Cb("reward"), fail, heard.Cb("hide")); };
      unit = rewarded;
    } else {
      auto inter = Make<QOR::MaxInterstitialAd>();
      show = [&, inter] { inter->Show("Home", fail, heard.Cb("hide")); };
      unit = inter;
    }
    const std::string load = isRewarded ? "loadRewardedAd(rv)" : "loadInterstitial(in)";
    MaxSimulator::ScriptLoad(id, MaxLoadOutcome::Fill(0.3, "NetA"));
    Frames(1);
    show();
    // Read before the failure, because the reload makes a new request and with it a new id.
    const std::string shownRequest = unit->GetRequestId();
    MaxSimulator::DisplayFail(id, {MaxErrorCode::Unspecified, "broken"});
    Frames(1);
    // The failed show is over, so this close must not reach its hide callback or cause a third
    // load.
    MaxSimulator::Hide(id);
    Frames(2);
    // The first is the display failure, the second the repeated show made from inside the
    // callback.
    EXPECT_THAT(heard.calls, ElementsAre("fail:Home", "fail:Home"));
    EXPECT_EQ(Calls(load), 2);
    EXPECT_EQ(EventNames(std::string(QOR::ADEventTracker::kRequest)).size(), 2u);
    auto failures = Events(std::string(QOR::ADEventTracker::kShowFailure));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].info[std::string(QOR::ADEventTracker::kRequestIdKey)], shownRequest);
  }
}

// The app-open unit hears the failures of every app-open unit id. One that
// comes while its own ad is ready leaves that ad be: no reload after the
// back-off, no new request.
TEST_F(MaxUnitsTest, ARetryLeavesAReadyAdBe) {
  auto open = Make<QOR::MaxOpenAd>();
  MaxSimulator::ScriptLoad("op", MaxLoadOutcome::Fill(0.3, "NetA"));
  Frames(1);
  ASSERT_TRUE(open->IsReady());
  const std::string request = open->GetRequestId();
  engine::MaxSdk::LoadAppOpenAd("someone-else");
  MaxSimulator::ScriptLoad("someone-else", MaxLoadOutcome::Error(MaxErrorCode::NoFill, "none"));
  Frames(1);
  // The foreign failure does count as a retry for this unit; whether to load is decided when the 2
  // s are over.
  ASSERT_EQ(open->retryCount(), 1);
  engine().StepSeconds(3.0f);
  EXPECT_EQ(Calls("loadAppOpenAd(op)"), 1);
  EXPECT_EQ(open->GetRequestId(), request);
  EXPECT_TRUE(open->IsReady());
}

TEST_F(MaxUnitsTest, ALoadedBannerIsHiddenAgain) {
  auto banner = Make<QOR::MaxBannerAd>();
  // A banner is ready from Init on, with a price of zero and no ad info, and needs no load event
  // for that.
  EXPECT_TRUE(banner->IsReady());
  EXPECT_EQ(banner->GetPrice("Home"), 0);
  EXPECT_EQ(banner->GetAdInfo(), nullptr);
  engine::MaxSdk::Banner().OnAdLoadedEvent.Raise("bn", engine::MaxAdInfo{});
  EXPECT_EQ(Calls("hideBanner(bn)"), 1);
}

}  // namespace

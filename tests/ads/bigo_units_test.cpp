/*
 * Runs the Bigo interstitial, rewarded and app-open units against a simulated SDK that reports
 * from its own thread. A test scripts loads by unit id, builds a unit with Make, raises events
 * such as Shown, Reward and Dismiss, and calls Settle so that both that thread and the main-thread
 * queue are drained before it checks. The rules under test are one load cycle per unit, a reward
 * paid at most once, and callbacks that go to the show they belong to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "ads/ADEventTracker.h"
#include "ads/bigo/BigoAdapters.h"
#include "engine/net/Network.h"
#include "engine/vendor/BigoSdk.h"
#include "sdk/Events.h"
#include "tests/ads/AdTestSupport.h"
#include "tests/support/FramePump.h"

namespace {

using engine::BigoLoadOutcome;
using engine::BigoSimulator;
using QOR::ThrottleConfig;
using ::testing::ElementsAre;

// The floor is a price per impression, while the simulator's fills are per thousand: Fill(3.0)
// becomes 0.003, just the default floor here.
ThrottleConfig Units(double floor = 0.003) {
  ThrottleConfig c;
  c.videoUnitId = "rv";
  c.insUnitId = "in";
  c.openUnitId = "op";
  c.floorPrice = floor;
  c.maxDailyShows = -1;
  c.ctrMinShows = 1000;
  c.ctrMaxPercent = 100;
  c.multiClickMaxAds = 100;
  c.multiClickThreshold = 2;
  c.networkNames = {"bigo"};
  return c;
}

// Collects callbacks as "name:argument". The argument is the scene, except that a close without
// reward passes kNotRewarded to the fail callback. The callbacks keep a pointer to this object, so
// it must stay in place while a show can still report.
struct Heard {
  std::vector<std::string> calls;
  QOR::ADDelegate Cb(const std::string& name) {
    return [this, name](const std::string& scene) { calls.push_back(name + ":" + scene); };
  }
};

class BigoUnitsTest : public ads_test::AdTest {
 protected:
  BigoUnitsTest() {
    QOR::Events::_onAdShowEvent().Add([this](bool shown) { adShows.push_back(shown); });
  }
  // Init already starts the first load and Settle lets its answer arrive, so loads and modes meant
  // for it must be scripted before Make is called.
  template <class Unit>
  std::shared_ptr<Unit> Make(const ThrottleConfig& c = Units()) {
    auto unit = std::make_shared<Unit>();
    unit->Init(c);
    Settle();
    return unit;
  }
  // Frames until the Bigo thread and the main-thread queue have nothing left.
  void Settle() { ASSERT_TRUE(engine::testing::PumpUntilIdle(engine())); }
  int Calls(const std::string& text) {
    int n = 0;
    for (const auto& t : engine::BigoSdk::Recorder().Texts()) n += t == text;
    return n;
  }
  std::vector<bool> adShows;
};

// The load in Make takes the first error and the retries take the other six, so the eighth load
// gets the fill. The waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, within the loop's
// limit of 260 s at 60 frames a second.
TEST_F(BigoUnitsTest, FailedLoadsBackOffFromTwoToSixtyFourSecondsAndASuccessResets) {
  for (int i = 0; i < 7; ++i) BigoSimulator::ScriptLoad("in", BigoLoadOutcome::Error(1001, "none"));
  BigoSimulator::ScriptLoad("in", BigoLoadOutcome::Fill(3.0));
  auto unit = Make<QOR::BigoInterstitialAdapter>();
  std::vector<int> waits;
  double lastLoad = engine().time().realtime_since_startup;
  int loads = Calls("load(in)");
  for (int frame = 0; frame < 60 * 260 && waits.size() < 7; ++frame) {
    Frames(1);
    // The load's answer must be in before the next frame; otherwise the wait would start late by a
    // varying number of frames.
    BigoSimulator::WaitIdle(std::chrono::seconds(5));
    if (int now = Calls("load(in)"); now != loads) {
      loads = now;
      double t = engine().time().realtime_since_startup;
      // A retry falls on a frame and not on the exact second, so the gap is rounded to the nearest
      // whole second.
      waits.push_back(static_cast<int>(t - lastLoad + 0.5));
      lastLoad = t;
    }
  }
  EXPECT_THAT(waits, ElementsAre(2, 4, 8, 16, 32, 64, 64));
  Settle();
  EXPECT_TRUE(unit->IsReady());
  EXPECT_EQ(unit->retryCount(), 0);
  EXPECT_DOUBLE_EQ(unit->GetAdInfo()->revenue, 0.003);
}

// With no fill and a show every second, the interstitial and app-open units
// keep one load cycle each: their loads follow the back-off alone.
TEST_F(BigoUnitsTest, ShowsWithoutFillStartNoLoadWhileARetryWaits) {
  BigoSimulator::settings().mode = BigoSimulator::Mode::Empty;
  auto inter = Make<QOR::BigoInterstitialAdapter>();
  auto open = Make<QOR::BigoOpenAdapter>();
  // After the load at 190 s the next is due 64 s later, at 254 s, so 200 seconds of shows must
  // leave the count at 8. One extra load per show would push it far higher.
  for (int second = 0; second < 200; ++second) {
    inter->Show("Home", nullptr, nullptr);
    open->Show("Start", nullptr, nullptr);
    Settle();
    engine().StepSeconds(1.0f);
  }
  // The first load, then one after each wait: at 2, 6, 14, 30, 62, 126, 190 s.
  EXPECT_EQ(Calls("load(in)"), 8);
  EXPECT_EQ(Calls("load(op)"), 8);
  EXPECT_EQ(log_.Count("[bigo_interstitial] in retrying in"), 8u);
  EXPECT_EQ(log_.Count("[bigo_open] op retrying in"), 8u);
}

// Fill(12.0) is 0.012, above the floor of 0.01: the interstitial and rewarded units then bid the
// top price, the app-open unit its real one. Fill(5.0) stays at 0.005 on all three. The rows with
// floor 0 guard an edge: without an ad the price is 0 and must not pass as having reached the
// floor.
TEST_F(BigoUnitsTest, AReadyAdAtOrAboveTheFloorBidsTheTopPriceExceptOnTheOpenUnit) {
  struct Row {
    const char* name;
    std::optional<BigoLoadOutcome> load;
    double floor;
    double interstitial, rewarded, open;
  };
  const double top = QOR::NetworkFullscreenAd::kOverFloorPrice;
  const std::vector<Row> rows = {
      {"above the floor", BigoLoadOutcome::Fill(12.0), 0.01, top, top, 0.012},
      {"below the floor", BigoLoadOutcome::Fill(5.0), 0.01, 0.005, 0.005, 0.005},
      {"no bid", BigoLoadOutcome::Fill(std::nullopt), 0.01, 0, 0, 0},
      {"nothing loaded, floor 0", std::nullopt, 0, 0, 0, 0},
      {"load failed", BigoLoadOutcome::Error(1001, "none"), 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Start();
    if (row.load) {
      for (const char* id : {"in", "rv", "op"}) BigoSimulator::ScriptLoad(id, *row.load);
    }
    auto in = Make<QOR::BigoInterstitialAdapter>(Units(row.floor));
    auto rv = Make<QOR::BigoRewardVideoAdapter>(Units(row.floor));
    auto op = Make<QOR::BigoOpenAdapter>(Units(row.floor));
    EXPECT_EQ(in->GetPrice("scene"), row.interstitial);
    EXPECT_EQ(rv->GetPrice("scene"), row.rewarded);
    EXPECT_EQ(op->GetPrice("scene"), row.open);
  }
}

// Two shows in a row on the rewarded unit: the first as the row says, the
// second a plain reward then close. Every step comes from the Bigo thread.
TEST_F(BigoUnitsTest, ARewardedShowPaysOnceAndOnlyWhenTheNetworkReportedTheReward) {
  // The hide comes at the close and the reward after it, even when the network reported the reward
  // first. A close without a reward waits for a late one before it fails; a reward that comes
  // after that fail is still paid, once.
  struct Row {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> heard;
  };
  const std::string notRewarded(QOR::kNotRewarded);
  const std::vector<Row> rows = {
      {"reward then close", {"reward", "close"}, {"hide:s1", "reward:s1"}},
      {"close then reward", {"close", "reward"}, {"hide:s1", "reward:s1"}},
      {"close without reward", {"close"}, {"hide:s1", "fail:" + notRewarded}},
      {"two rewards and two closes", {"reward", "reward", "close", "close"}, {"hide:s1", "reward:s1"}},
      {"reward 3 s after the close",
       {"close", "3 s", "reward", "reward"},
       {"hide:s1", "fail:" + notRewarded, "reward:s1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Start();
    BigoSimulator::settings().mode = BigoSimulator::Mode::Fill;
    auto unit = Make<QOR::BigoRewardVideoAdapter>();
    Heard first;
    ASSERT_TRUE(unit->IsReady());
    unit->Show("s1", first.Cb("reward"), first.Cb("fail"), first.Cb("hide"));
    BigoSimulator::Shown("rv");
    for (const auto& step : row.steps) {
      if (step == "reward") BigoSimulator::Reward("rv");
      if (step == "close") BigoSimulator::Dismiss("rv");
      // The close has to be handled before time moves on, as the wait for a late reward starts
      // from it; 3 s is past that wait.
      if (step == "3 s") {
        Settle();
        engine().StepSeconds(3.0f);
      }
    }
    Settle();
    Frames(90);  // past the wait for a late reward
    Settle();
    EXPECT_EQ(first.calls, row.heard);

    // The second show uses fresh callbacks on the same unit, so a reward, hide or fail left over
    // from the first would show up here.
    Heard second;
    ASSERT_TRUE(unit->IsReady());
    unit->Show("s2", second.Cb("reward"), second.Cb("fail"), second.Cb("hide"));
    BigoSimulator::Shown("rv");
    BigoSimulator::Reward("rv");
    BigoSimulator::Dismiss("rv");
    Settle();
    Frames(90);
    Settle();
    EXPECT_THAT(second.calls, ElementsAre("hide:s2", "reward:s2"));
  }
}

// A show of the rewarded unit first ends the one before it, whether that
// one's ad closed within the wait for a late reward or is still on screen.
TEST_F(BigoUnitsTest, ANewRewardedShowFirstEndsTheOneBefore) {
  const std::string notRewarded = "fail:" + std::string(QOR::kNotRewarded);
  struct Row {
    const char* name;
    bool rewarded, closed, secondPlays;
    std::vector<std::string> first, second;
  };
  const std::vector<Row> rows = {
      {"closed, then a show that plays", false, true, true, {"hide:s1", notRewarded}, {"hide:s2", "reward:s2"}},
      {"closed, then a show with no ad", false, true, false, {"hide:s1", notRewarded}, {"fail:s2"}},
      {"rewarded on screen, then a show", true, false, false, {"reward:s1"}, {"fail:s2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Start();
    BigoSimulator::settings().mode = BigoSimulator::Mode::Fill;
    auto unit = Make<QOR::BigoRewardVideoAdapter>();
    // Changed only after Make, so the first show has its ad in any case. Hold keeps the next load
    // unanswered, which leaves the second show without an ad to play.
    BigoSimulator::settings().mode = row.secondPlays ? BigoSimulator::Mode::Fill : BigoSimulator::Mode::Hold;
    Heard first, second;
    unit->Show("s1", first.Cb("reward"), first.Cb("fail"), first.Cb("hide"));
    BigoSimulator::Shown("rv");
    if (row.rewarded) BigoSimulator::Reward("rv");
    if (row.closed) BigoSimulator::Dismiss("rv");
    Settle();
    ASSERT_EQ(unit->IsReady(), row.secondPlays);
    unit->Show("s2", second.Cb("reward"), second.Cb("fail"), second.Cb("hide"));
    EXPECT_EQ(first.calls, row.first);  // at once, within the wait
    if (row.secondPlays) {
      BigoSimulator::Shown("rv");
      BigoSimulator::Reward("rv");
    }
    // Where the second show had no ad, this close and the reward after it belong to the first
    // one's ad. That show has ended, so neither list may change.
    BigoSimulator::Dismiss("rv");
    Settle();
    engine().StepSeconds(3.0f);
    BigoSimulator::Reward("rv");
    Settle();
    EXPECT_EQ(first.calls, row.first);
    EXPECT_EQ(second.calls, row.second);
  }
}

// The click count belongs to one ad: at the close its 2 is stored in the throttle's list, and the
// next ad starts from 0, so a single click reads 1.
TEST_F(BigoUnitsTest, TwoClicksOnOneAdAreRecordedWithTheNetworkAtTheClose) {
  BigoSimulator::settings().mode = BigoSimulator::Mode::Fill;
  auto unit = Make<QOR::BigoInterstitialAdapter>();
  unit->Show("s", nullptr, nullptr);
  BigoSimulator::Shown("in");
  BigoSimulator::Click("in");
  BigoSimulator::Click("in");
  Settle();
  EXPECT_EQ(unit->clickCount(), 2);
  BigoSimulator::Dismiss("in");
  Settle();
  EXPECT_THAT(unit->throttle().LoadValueList(), ElementsAre(2));
  unit->Show("s", nullptr, nullptr);
  BigoSimulator::Shown("in");
  BigoSimulator::Click("in");
  Settle();
  EXPECT_EQ(unit->clickCount(), 1);
}

// A resume and the network's Dismiss can both report the same close. Whichever is handled second
// must do nothing, or the caller would get two hides and the unit would start two loads.
TEST_F(BigoUnitsTest, AResumeAndTheNetworksCloseCloseTheShowOnce) {
  BigoSimulator::settings().mode = BigoSimulator::Mode::Fill;
  auto unit = Make<QOR::BigoInterstitialAdapter>();
  Heard heard;
  unit->Show("s", heard.Cb("fail"), heard.Cb("hide"));
  BigoSimulator::Shown("in");
  Settle();
  const int loads = Calls("load(in)");
  unit->OnPause(false);
  BigoSimulator::Dismiss("in");
  Settle();
  EXPECT_THAT(heard.calls, ElementsAre("hide:s"));
  EXPECT_EQ(Calls("load(in)"), loads + 1);
  EXPECT_THAT(adShows, ElementsAre(true, false));
}

// The hide that the main-thread queue hands over a frame after the close
// goes to the show that closed, also when another show comes in between.
TEST_F(BigoUnitsTest, TheQueuedHideReachesTheShowThatClosed) {
  BigoSimulator::settings().mode = BigoSimulator::Mode::Fill;
  auto unit = Make<QOR::BigoInterstitialAdapter>();
  ASSERT_TRUE(unit->IsReady());
  Heard first, second;
  unit->Show("s1", first.Cb("fail"), first.Cb("hide"));
  BigoSimulator::Shown("in");
  Settle();
  BigoSimulator::Dismiss("in");
  // Settle would also deliver the hide, so the test waits for the Bigo thread alone and steps a
  // single frame. The second show then starts while the hide is queued; a hide that looked up the
  // unit's current callbacks would reach s2.
  ASSERT_TRUE(BigoSimulator::WaitIdle(std::chrono::seconds(5)));
  Frames(1);  // the close is handled; its hide waits for the next frame
  ASSERT_FALSE(unit->isShowing());
  unit->Show("s2", second.Cb("fail"), second.Cb("hide"));  // no ad yet: it fails
  Settle();
  EXPECT_THAT(first.calls, ElementsAre("hide:s1"));
  EXPECT_THAT(second.calls, ElementsAre("fail:s2"));
}

TEST_F(BigoUnitsTest, ShowsThatCannotPlay) {
  auto unit = Make<QOR::BigoInterstitialAdapter>();  // its load stays in flight
  Heard heard;
  unit->Show("s", heard.Cb("fail"), heard.Cb("hide"));
  EXPECT_EQ(Calls("load(in)"), 1);  // one load is outstanding: no second
  EXPECT_THAT(heard.calls, ElementsAre("fail:s"));

  engine::Network::set_internetReachability(engine::NetworkReachability::NotReachable);
  unit->Show("t", heard.Cb("fail"), heard.Cb("hide"));
  Settle();
  EXPECT_THAT(heard.calls, ElementsAre("fail:s", "fail:t"));
  EXPECT_EQ(Calls("load(in)"), 1);
  EXPECT_EQ(EventNames(std::string(QOR::ADEventTracker::kTriggeredFail)).size(), 2u);

  // An error while showing fails the show and loads again.
  engine::Network::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // The first load is still unanswered and takes this fill, so the count stays at 1 until the show
  // error below starts the second load.
  BigoSimulator::ScriptLoad("in", BigoLoadOutcome::Fill(3.0));
  Settle();
  ASSERT_TRUE(unit->IsReady());
  unit->Show("u", heard.Cb("fail"), heard.Cb("hide"));
  BigoSimulator::ShowError("in", 2001, "render");
  Settle();
  EXPECT_EQ(heard.calls.back(), "fail:u");
  EXPECT_EQ(Calls("load(in)"), 2);
}

// The simulated SDK plays every ad by itself on its thread while the main
// thread runs frames; each show is paid once and reported.
TEST_F(BigoUnitsTest, ShowsPlayedFromTheBigoThreadArePaidAndReported) {
  BigoSimulator::settings().mode = BigoSimulator::Mode::Fill;
  BigoSimulator::settings().playSeconds = 0.02;
  auto unit = Make<QOR::BigoRewardVideoAdapter>();
  int rewards = 0;
  for (int show = 0; show < 5; ++show) {
    ASSERT_TRUE(engine::testing::PumpUntil(engine(), [&] { return unit->IsReady(); }));
    unit->Show(
        "s", [&](const std::string&) { ++rewards; }, nullptr, nullptr);
    // The next show must wait for this reward, since a new show ends the one before it. The wait
    // for IsReady then covers the reload after the close.
    ASSERT_TRUE(engine::testing::PumpUntil(engine(), [&] { return rewards == show + 1; }));
  }
  Settle();
  EXPECT_EQ(rewards, 5);
  EXPECT_EQ(unit->GetRewardCount(), 5);
  EXPECT_EQ(EventNames("ad_revenue_rewarded").size(), 5u);
}

}  // namespace

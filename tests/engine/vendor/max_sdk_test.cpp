#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/vendor/BigoSdk.h"
#include "engine/vendor/MaxSdk.h"
#include "engine/vendor/RevenueSdk.h"

namespace {

using engine::MaxErrorCode;
using engine::MaxLoadOutcome;
using engine::MaxSdk;
using engine::MaxSimulator;
using ::testing::ElementsAre;

// Hears what a phone tells the app when another activity takes the screen.
class PauseProbe : public engine::Component {
 public:
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class MaxSdkTest : public ::testing::Test {
 protected:
  // All six handlers write to one list, so a single ElementsAre checks the order across different
  // events as well as their content.
  void SetUp() override {
    auto& events = MaxSdk::Rewarded();
    events.OnAdLoadedEvent.Add([this](const std::string& id, const engine::MaxAdInfo& info) {
      heard.push_back("loaded " + id + " " + info.NetworkName);
    });
    events.OnAdLoadFailedEvent.Add([this](const std::string& id, const engine::MaxErrorInfo& e) {
      heard.push_back(std::string("failed ") + id + " " + engine::MaxErrorCodeName(e.Code));
    });
    events.OnAdDisplayedEvent.Add(
        [this](const std::string& id, const engine::MaxAdInfo&) { heard.push_back("displayed " + id); });
    events.OnAdDisplayFailedEvent.Add(
        [this](const std::string& id, const engine::MaxErrorInfo& e, const engine::MaxAdInfo&) {
          heard.push_back(std::string("display failed ") + id + " " + engine::MaxErrorCodeName(e.Code));
        });
    events.OnAdReceivedRewardEvent.Add(
        [this](const std::string& id, const engine::MaxReward& r, const engine::MaxAdInfo&) {
          heard.push_back("reward " + id + " " + r.Label);
        });
    events.OnAdHiddenEvent.Add(
        [this](const std::string& id, const engine::MaxAdInfo&) { heard.push_back("hidden " + id); });
  }

  // GoogleTest builds a new fixture for each test, and the engine in it exists before SetUp adds
  // the handlers.
  engine::Engine engine_;
  std::vector<std::string> heard;
};

TEST_F(MaxSdkTest, EventsComeInALaterFrameNeverInsideTheCall) {
  MaxSimulator::ScriptLoad("rv", MaxLoadOutcome::Fill(0.02, "NetA"));
  MaxSdk::LoadRewardedAd("rv");
  // The fill was scripted before the load, so an answer was already at hand; the empty list shows
  // that it still waits for a frame.
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(MaxSdk::IsRewardedAdReady("rv"));
  engine_.StepFrames(1);
  EXPECT_THAT(heard, ElementsAre("loaded rv NetA"));
  EXPECT_TRUE(MaxSdk::IsRewardedAdReady("rv"));

  MaxSdk::ShowRewardedAd("rv");
  // The ad counts as spent from the call itself, one frame before the displayed event is heard.
  EXPECT_FALSE(MaxSdk::IsRewardedAdReady("rv"));
  EXPECT_EQ(heard.size(), 1u);
  engine_.StepFrames(1);
  MaxSimulator::Reward("rv");
  MaxSimulator::Hide("rv");
  // Still two entries, loaded and displayed: Reward and Hide queue their events too, and both
  // arrive in the next frame in the order of the calls.
  EXPECT_EQ(heard.size(), 2u);
  engine_.StepFrames(1);
  EXPECT_THAT(heard, ElementsAre("loaded rv NetA", "displayed rv", "reward rv coins", "hidden rv"));
  // Only what the app called is recorded; the simulator's own Reward and Hide leave no entry.
  EXPECT_THAT(MaxSimulator::Recorder().Texts(), ElementsAre("loadRewardedAd(rv)", "showRewardedAd(rv)"));
}

TEST_F(MaxSdkTest, LoadsAnswerByScriptThenByModeAndALoadInFlightIsIgnored) {
  MaxSdk::LoadRewardedAd("rv");  // held: nothing answers yet
  MaxSdk::LoadRewardedAd("rv");
  engine_.StepFrames(3);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(MaxSimulator::IsLoading("rv"));
  // A script given while a load is held answers that load. One failure rather than two shows that
  // the second call started nothing.
  MaxSimulator::ScriptLoad("rv", MaxLoadOutcome::Error(MaxErrorCode::NoFill, "No Fill"));
  engine_.StepFrames(1);
  EXPECT_THAT(heard, ElementsAre("failed rv NoFill"));

  // The script was used up by the first answer, so from here the mode decides.
  MaxSimulator::settings().mode = MaxSimulator::Mode::Fail;
  MaxSdk::LoadRewardedAd("rv");
  engine_.StepFrames(1);
  MaxSimulator::settings().mode = MaxSimulator::Mode::Fill;
  // With a single network to choose from, the name in the loaded event is known in advance.
  MaxSimulator::settings().networks = {"OnlyNet"};
  MaxSdk::LoadRewardedAd("rv");
  engine_.StepFrames(1);
  MaxSdk::LoadRewardedAd("rv");  // an ad is on hand: ignored
  engine_.StepFrames(1);
  EXPECT_THAT(heard, ElementsAre("failed rv NoFill", "failed rv NetworkError", "loaded rv OnlyNet"));
  // Ignored loads are recorded as well: two at the start, one in fail mode and two in fill mode
  // make five.
  EXPECT_EQ(MaxSimulator::Recorder().Calls().size(), 5u);
}

TEST_F(MaxSdkTest, AFullScreenShowPausesTheAppUntilItClosesAndPlaysByItselfWhenAsked) {
  auto* probe = engine::GameObject::Create("probe")->AddComponent<PauseProbe>();
  MaxSimulator::settings().playSeconds = 2;
  // The delay is in milliseconds while the steps are in seconds: 0.4 s falls short of 500 ms, and
  // the further 0.2 s brings the total to 0.6 s, past it.
  MaxSimulator::settings().loadDelayMs = 500;
  MaxSimulator::ScriptLoad("rv", MaxLoadOutcome::Fill(0.02, "NetA"));
  MaxSdk::LoadRewardedAd("rv");
  engine_.StepSeconds(0.4f);
  EXPECT_TRUE(heard.empty());
  engine_.StepSeconds(0.2f);
  ASSERT_THAT(heard, ElementsAre("loaded rv NetA"));

  MaxSdk::ShowRewardedAd("rv");
  engine_.StepFrames(1);
  EXPECT_THAT(probe->pauses, ElementsAre(true));
  // This outlasts the 2 s of play, so the reward and the close come without any call to Reward or
  // Hide.
  engine_.StepSeconds(2.1f);
  EXPECT_THAT(heard, ElementsAre("loaded rv NetA", "displayed rv", "reward rv coins", "hidden rv"));
  EXPECT_THAT(probe->pauses, ElementsAre(true, false));

  // Showing without an ad reports an error and never takes the screen, so the probe's list must
  // stay at one pause and one resume.
  MaxSdk::ShowRewardedAd("rv");  // nothing loaded
  engine_.StepFrames(1);
  EXPECT_EQ(heard.back(), "display failed rv FullscreenAdNotReady");
  EXPECT_THAT(probe->pauses, ElementsAre(true, false));
}

TEST_F(MaxSdkTest, InFailModeLoadsFailAndFillInTurnAndAFilledAdFailsToDisplay) {
  auto* probe = engine::GameObject::Create("probe")->AddComponent<PauseProbe>();
  MaxSimulator::settings().mode = MaxSimulator::Mode::Fail;
  MaxSimulator::settings().networks = {"OnlyNet"};
  // Two loads are needed to get an ad here: the first fails and the second fills.
  for (int i = 0; i < 2; ++i) {
    MaxSdk::LoadRewardedAd("rv");
    engine_.StepFrames(1);
  }
  ASSERT_TRUE(MaxSdk::IsRewardedAdReady("rv"));
  MaxSdk::ShowRewardedAd("rv");
  engine_.StepFrames(1);
  // A display that failed uses up the ad all the same, which is why the next load is not ignored.
  EXPECT_FALSE(MaxSdk::IsRewardedAdReady("rv"));
  // The third load fails again, so the turns carry on across the show in between.
  MaxSdk::LoadRewardedAd("rv");
  engine_.StepFrames(1);
  EXPECT_THAT(heard, ElementsAre("failed rv NetworkError", "loaded rv OnlyNet", "display failed rv AdDisplayFailed",
                                 "failed rv NetworkError"));
  EXPECT_TRUE(probe->pauses.empty());  // nothing took the screen
}

TEST_F(MaxSdkTest, InitialisedComesLaterOrOnDemandAndTheDebuggerIsRecorded) {
  int inits = 0;
  MaxSdk::OnSdkInitializedEvent().Add([&](const engine::MaxSdkConfiguration&) { ++inits; });
  // Must be set before InitializeSdk, or the event would come in one of the next frames without
  // CompleteInit.
  MaxSimulator::settings().holdInit = true;
  MaxSdk::SetSdkKey("key");
  MaxSdk::InitializeSdk();
  engine_.StepFrames(2);
  EXPECT_EQ(inits, 0);
  // Completing by hand only queues the event as well, hence the second check for zero before the
  // frame is stepped.
  MaxSimulator::CompleteInit();
  EXPECT_EQ(inits, 0);
  engine_.StepFrames(1);
  EXPECT_EQ(inits, 1);
  EXPECT_TRUE(MaxSdk::IsInitialized());
  MaxSdk::ShowMediationDebugger();
  EXPECT_EQ(MaxSimulator::DebuggerOpens(), 1);
  EXPECT_THAT(MaxSimulator::Recorder().Texts(),
              ElementsAre("setSdkKey(key)", "initializeSdk()", "showMediationDebugger()"));
}

TEST(BigoAndRevenueSdkTest, StartUpAndRevenueAreRecorded) {
  engine::Engine engine;
  int finished = 0;
  engine::BigoSdk::OnInitializationFinished().Add([&] { ++finished; });
  engine::BigoSdk::Initialize({"bigo-app", true, {{"host", "extra"}}});
  EXPECT_EQ(finished, 0);
  engine.StepFrames(1);
  EXPECT_EQ(finished, 1);
  // The extras are recorded as a JSON object after the app id and the flag.
  EXPECT_THAT(engine::BigoSdk::Recorder().Texts(), ElementsAre(R"(initialize(bigo-app, true, {"host":"extra"}))"));

  engine::RevenueParams params;
  params.attributionUserId = "af-1";
  params.maxAdInfo.AdUnitIdentifier = "rv";
  params.maxAdInfo.NetworkName = "NetA";
  // A quarter has an exact binary form, so its recorded text does not depend on rounding.
  params.maxAdInfo.Revenue = 0.25;
  engine::RevenueSdk::TrackRevenue(params);
  EXPECT_THAT(engine::RevenueSdk::Recorder().Texts(), ElementsAre("trackRevenue(AppsFlyer, af-1, rv, NetA, 0.25)"));
}

// The Bigo stand-in's ad object in fail mode, heard on the Bigo thread.
TEST(BigoSdkTest, InFailModeLoadsFailAndFillInTurnAndAFilledAdFailsWhenShown) {
  engine::Engine engine;
  engine::BigoSimulator::settings().mode = engine::BigoSimulator::Mode::Fail;
  std::mutex mutex;
  std::vector<std::string> heard;
  // The callbacks and the test body run on different threads, so each write takes the lock, as
  // does the final read.
  auto note = [&](std::string what) {
    std::lock_guard lock(mutex);
    heard.push_back(std::move(what));
  };
  auto ad = engine::BigoAd::Create(engine::BigoAdFormat::Interstitial, "in");
  engine::BigoAdListener listener;
  listener.onLoaded = [&] { note("loaded"); };
  listener.onLoadFailed = [&](int code, const std::string&) { note("load failed " + std::to_string(code)); };
  listener.onShown = [&] { note("shown"); };
  listener.onError = [&](int code, const std::string&) { note("error " + std::to_string(code)); };
  ad->SetListener(std::move(listener));
  // An ASSERT inside a lambda leaves only the lambda: a timeout marks the test as failed, but the
  // body goes on.
  auto settle = [] { ASSERT_TRUE(engine::BigoSimulator::WaitIdle(std::chrono::seconds(5))); };
  ad->Load();
  settle();
  ad->Load();
  settle();
  ASSERT_FALSE(ad->IsExpired());
  ad->Show();
  settle();
  // The failed show spends the ad object's fill, so the following load is a real one.
  EXPECT_TRUE(ad->IsExpired());
  ad->Load();
  settle();
  std::lock_guard lock(mutex);
  // Loads one and three fail with 1002 and load two fills; the show in between gives 1003 and does
  // not shift the turns. No "shown" is heard.
  EXPECT_THAT(heard, ElementsAre("load failed 1002", "loaded", "error 1003", "load failed 1002"));
}

}  // namespace

/*
 * Drives the NetMarvel ad code against a simulated Java SDK and checks three layers: the static
 * SdkMgr calls, the adapter wrappers with their listener, and the video and interstitial units
 * built on them. A test scripts load outcomes or sends messages through NetMarvelSimulator, lets
 * the engine or the native thread go idle, then compares recorded Java calls, callbacks and logs.
 * Answers arrive asynchronously, so results are read after Settle or WaitIdle. The simulator's
 * settings and scripts are static state shared by the units in a test, and ad ids such as "nv" and
 * "ni" tie a script to its unit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

#include "ads/netmarvel/NMAds.h"
#include "ads/netmarvel/NetMarvelBridge.h"
#include "engine/core/GameObject.h"
#include "engine/native/AndroidJava.h"
#include "engine/native/NativeThread.h"
#include "engine/vendor/NetMarvelClasses.h"
#include "sdk/Events.h"
#include "tests/ads/AdTestSupport.h"
#include "tests/support/FramePump.h"

namespace {

using engine::AndroidJavaRuntime;
using engine::NetMarvelLoadOutcome;
using engine::NetMarvelSimulator;
using QOR::SdkMgr;
using QOR::ThrottleConfig;
using ::testing::ElementsAre;
namespace nm = engine::netmarvel;

// Sets the floor price per test while exempt keeps the pacing rules from blocking a show. The unit
// ids must match the ids given to the simulator, or a scripted answer would miss the unit.
ThrottleConfig Units(double floor = 0.003) {
  ThrottleConfig c;
  c.videoUnitId = "nv";
  c.insUnitId = "ni";
  c.floorPrice = floor;
  c.maxDailyShows = -1;
  c.ctrMinShows = 1000;
  c.ctrMaxPercent = 100;
  c.multiClickMaxAds = 100;
  c.multiClickThreshold = 2;
  c.exempt = true;
  return c;
}

// Hears the adapter on the native thread.
struct RecordingListener : QOR::AdInteractionListener {
  // Guards the writes in Add. Tests read heard without the lock, so they must call
  // NativeThread::WaitIdle first.
  std::mutex mutex;
  std::vector<std::string> heard;
  void Add(std::string s) {
    std::lock_guard lock(mutex);
    heard.push_back(std::move(s));
  }
  // The cast cuts the price to a whole number, so a fill of 12 is heard as "OnAdLoaded(12)"; a
  // test that needs the fraction can't use this text.
  void OnAdLoaded(double price) override { Add("OnAdLoaded(" + std::to_string(static_cast<int>(price)) + ")"); }
  void OnAdLoadFailed(int code, const std::string& msg) override {
    Add("OnAdLoadFailed(" + std::to_string(code) + "," + msg + ")");
  }
  void OnAdShow() override { Add("OnAdShow"); }
  void OnAdShowFailed(int code, const std::string& msg) override {
    Add("OnAdShowFailed(" + std::to_string(code) + "," + msg + ")");
  }
  void OnAdClicked() override { Add("OnAdClicked"); }
  void OnAdClosed() override { Add("OnAdClosed"); }
  void OnReward() override { Add("OnReward"); }
};

// Records unit callbacks as "name:argument" in the order they run, so one list can check both
// order and count.
struct Heard {
  std::vector<std::string> calls;
  // The returned delegate holds a pointer to this object, so the Heard must outlive every callback
  // it hands out. The name is copied and may be a temporary. The argument is the scene for a hide
  // or reward, but can be a reason such as kNotRewarded for a fail.
  QOR::ADDelegate Cb(const std::string& name) {
    return [this, name](const std::string& scene) { calls.push_back(name + ":" + scene); };
  }
};

class NetMarvelTest : public ads_test::AdTest {
 protected:
  // A failed ASSERT here returns from Settle alone; the calling test is marked as failed but runs
  // on.
  void Settle() { ASSERT_TRUE(engine::testing::PumpUntilIdle(engine())); }
  std::vector<std::string> CallsOf(const std::string& className) { return AndroidJavaRuntime::CallTexts(className); }
  // Init starts the first load and Settle waits it out, so an outcome meant for that load has to
  // be scripted before Make is called. With no script the unit comes back still unfilled.
  template <class Unit>
  std::shared_ptr<Unit> Make(const ThrottleConfig& c = Units()) {
    auto unit = std::make_shared<Unit>();
    unit->Init(c);
    Settle();
    return unit;
  }
};

TEST_F(NetMarvelTest, TheLibraryStartsOncePerRun) {
  SdkMgr::Init("a");
  SdkMgr::Init("b");
  Settle();
  engine::GameObject* mgr = engine::GameObject::Find("SdkMgr");
  ASSERT_NE(mgr, nullptr);
  EXPECT_NE(mgr->GetComponent<SdkMgr>(), nullptr);
  EXPECT_NE(QOR::BaseController<QOR::ImpController>::Instance(), nullptr);
  // Exactly one init with "a" shows that the second call, with another key, is dropped before it
  // reaches Java.
  EXPECT_THAT(CallsOf(nm::kUtilsClass), ElementsAre(std::string("static ") + nm::kUtilsClass + ".init(\"a\")"));
  EXPECT_TRUE(log_.Contains("InitSDK:a"));
  EXPECT_FALSE(log_.Contains("InitSDK:b"));
  EXPECT_TRUE(log_.Contains("SDK begin init"));
}

TEST_F(NetMarvelTest, OffAndroidTheCallsOnlyLog) {
  // The platform has to be set before Start, which builds the engine that the following calls run
  // on.
  platform_ = engine::RuntimePlatform::Other;
  Start();
  SdkMgr::Init("a");
  SdkMgr::SetAdDebug(true);
  SdkMgr::LoadInteractive("p", 15);
  // With no Java side to ask, the answer is false, while the log line still carries both arguments
  // as "p-15".
  EXPECT_FALSE(SdkMgr::IsInteractiveReady("p", 15));
  EXPECT_TRUE(CallsOf(nm::kUtilsClass).empty());
  EXPECT_TRUE(log_.Contains("InitSDK:a"));
  EXPECT_TRUE(log_.Contains("SetAdDebug:True"));
  EXPECT_TRUE(log_.Contains("IsInteractiveReady:p-15"));
}

TEST_F(NetMarvelTest, InteractiveCallsPassTheDelayInMillisecondsAndCallbacksPileUpUntilAClose) {
  SdkMgr::Init("a");
  NetMarvelSimulator::settings().interactiveReady = true;
  SdkMgr::LoadInteractive("p", 15);
  EXPECT_TRUE(SdkMgr::IsInteractiveReady("p", 15));
  std::vector<std::string> ran;
  // Builds a callback that appends its own name. The name is captured by copy because the
  // parameter is gone by the time the callback runs; ran is captured by reference and must outlive
  // the Settle below.
  auto cb = [&ran](std::string name) { return [&ran, name] { ran.push_back(name); }; };
  SdkMgr::OpenInteractive("p", 2.5f, 15, "coins", "t", "dt", "dc", "db", cb("open1"), cb("fail1"), cb("close1"),
                          cb("reward1"));
  SdkMgr::OpenInteractive("p", 2.5f, 15, "coins", "t", "dt", "dc", "db", cb("open2"), cb("fail2"), cb("close2"),
                          cb("reward2"));
  const std::string prefix = std::string("static ") + nm::kUtilsClass;
  // The 15 passed by the caller appears as 15000L: the delay is multiplied by 1000 and sent as a
  // Java long, while the price stays a float.
  EXPECT_THAT(CallsOf(nm::kUtilsClass),
              ElementsAre(prefix + ".init(\"a\")", prefix + ".loadInteractive(\"p\", 15000L)",
                          prefix + ".isInteractiveReady(\"p\", 15000L)",
                          prefix + ".openInteractive(\"p\", 2.5f, 15000L, \"coins\", \"t\", \"dt\", \"dc\", \"db\")",
                          prefix + ".openInteractive(\"p\", 2.5f, 15000L, \"coins\", \"t\", \"dt\", \"dc\", \"db\")"));
  // Both opens are still registered, so one reward message runs reward1 and reward2. The first
  // close runs close1 and close2 and empties the lists, so the second close runs nothing. The
  // failure that follows finds no fail callback left and just logs.
  NetMarvelSimulator::SendMessage("InteractiveRewarded", "p");
  NetMarvelSimulator::SendMessage("InteractiveClose", "p");
  NetMarvelSimulator::SendMessage("InteractiveClose", "p");
  NetMarvelSimulator::SendMessage("InteractiveOpenFailure", "p");
  Settle();
  EXPECT_THAT(ran, ElementsAre("reward1", "reward2", "close1", "close2"));
  EXPECT_TRUE(log_.Contains("NM广告关闭:p"));
  // The open failure's line has a full-width colon.
  EXPECT_TRUE(log_.Contains("NM\xE5\xB9\xBF\xE5\x91\x8A\xE6\x89\x93\xE5\xBC\x80\xE5\xA4\xB1\xE8\xB4\xA5\xEF\xBC\x9Ap"));
}

TEST_F(NetMarvelTest, TaskMessagesReachTheirDelegatesWhenSet) {
  SdkMgr::Init("a");
  auto* controller = QOR::BaseController<QOR::ImpController>::Instance();
  std::vector<std::string> ran;
  controller->taskDidLoadedDelegate = [&](const std::string& offer) { ran.push_back("loaded " + offer); };
  controller->taskDidHideDelegate = [&] { ran.push_back("hide"); };
  NetMarvelSimulator::SendMessage("TaskAdLoadSuccess", "{}");
  // No delegate is set for the click, so this message must pass without a call and without
  // stopping the close message behind it.
  NetMarvelSimulator::SendMessage("TaskAdShowClick", "");
  NetMarvelSimulator::SendMessage("TaskAdLoadClose", "");
  Settle();
  EXPECT_THAT(ran, ElementsAre("loaded {}", "hide"));
}

// Each adapter method reaches the listener method of the same name.
TEST_F(NetMarvelTest, TheWrapperMapsToTheJavaAdapterAndItsListener) {
  auto listener = std::make_shared<RecordingListener>();
  QOR::NetMarvelRewardVideoAd video("pv", listener);
  QOR::NetMarvelInterstitiaAd inter("pi", nullptr);  // no listener is fine
  NetMarvelSimulator::ScriptLoad("pv", NetMarvelLoadOutcome::Fill(12));
  video.Load();
  // The load is answered on the native thread; without this wait IsReady could be asked before the
  // fill has landed.
  engine::NativeThread::WaitIdle();
  EXPECT_TRUE(video.IsReady());
  video.Show();
  NetMarvelSimulator::Shown("pv");
  NetMarvelSimulator::Click("pv");
  NetMarvelSimulator::Reward("pv");
  NetMarvelSimulator::Close("pv");
  NetMarvelSimulator::ShowFailed("pv", 3, "x");
  // The earlier script was used up by the first load, so the second load needs its own outcome.
  NetMarvelSimulator::ScriptLoad("pv", NetMarvelLoadOutcome::Error(204, "none"));
  video.Load();
  inter.Load();
  // Scripted after the load on purpose: a load without a script stays open, and this answers it.
  // The events of "pi" have no listener, so nothing from it may show up in the list of "pv".
  NetMarvelSimulator::ScriptLoad("pi", NetMarvelLoadOutcome::Fill(3));
  inter.Show();
  engine::NativeThread::WaitIdle();
  EXPECT_THAT(listener->heard, ElementsAre("OnAdLoaded(12)", "OnAdShow", "OnAdClicked", "OnReward", "OnAdClosed",
                                           "OnAdShowFailed(3,x)", "OnAdLoadFailed(204,none)"));
  auto texts = CallsOf(nm::kVideoAdapter);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[0], std::string("new ") + nm::kVideoAdapter + "(\"pv\")");
  // The listener argument has no fixed text, so only the start is compared: rfind with position 0
  // finds a match at the beginning or nowhere.
  EXPECT_EQ(texts[1].rfind(std::string("call ") + nm::kVideoAdapter + ".setListener(", 0), 0u) << texts[1];
  EXPECT_EQ(texts[2], std::string("call ") + nm::kVideoAdapter + ".load()");
  EXPECT_EQ(texts[3], std::string("call ") + nm::kVideoAdapter + ".isReady()");
}

TEST_F(NetMarvelTest, InFailModeLoadsFailAndFillInTurnAndAFilledAdFailsWhenShown) {
  NetMarvelSimulator::settings().mode = NetMarvelSimulator::Mode::Fail;
  // Equal bounds pin the simulated eCPM to 12, which makes the price in the heard text
  // predictable.
  NetMarvelSimulator::settings().minEcpm = NetMarvelSimulator::settings().maxEcpm = 12;
  auto listener = std::make_shared<RecordingListener>();
  QOR::NetMarvelInterstitiaAd first("pi", listener);
  first.Load();
  engine::NativeThread::WaitIdle();
  // A second wrapper on the same ad id: the first load failed, so this one's turn is to fill.
  QOR::NetMarvelInterstitiaAd second("pi", listener);
  second.Load();
  engine::NativeThread::WaitIdle();
  ASSERT_TRUE(second.IsReady());
  second.Show();
  engine::NativeThread::WaitIdle();
  // The failed show uses up the ad, so the wrapper must load again before it can be ready.
  EXPECT_FALSE(second.IsReady());
  EXPECT_THAT(listener->heard, ElementsAre("OnAdLoadFailed(500,network error)", "OnAdLoaded(12)",
                                           "OnAdShowFailed(501,the ad failed to play)"));
}

TEST_F(NetMarvelTest, AMissingAdapterClassReadsAsNotReadyAndDropsCalls) {
  // Has to be set before Make, as the unit creates its adapter during Init.
  NetMarvelSimulator::settings().adaptersMissing = true;
  auto unit = Make<QOR::NMInterstitiaAd>();
  EXPECT_FALSE(unit->IsReady());
  EXPECT_EQ(unit->GetPrice("s"), 0);
  Heard heard;
  unit->Show("s", heard.Cb("fail"), heard.Cb("hide"));
  // A show without an adapter still answers its caller through fail, with the scene as argument,
  // and runs no hide because nothing was opened.
  EXPECT_THAT(heard.calls, ElementsAre("fail:s"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "NetMarvel adapter create failed"));
}

TEST_F(NetMarvelTest, TheUnitPricesItsLoadAgainstTheFloor) {
  struct Row {
    double ecpm, floor, price;
  };
  // An eCPM of 12.5 is the price of 1000 impressions, so one is worth 12.5 / 1000 = 0.0125. That
  // is above the floor 0.01, so GetPrice gives kOverFloorPrice; it is below the floor 0.02, so
  // GetPrice gives the 0.0125 itself. The revenue in GetAdInfo is the same in both rows.
  for (const Row& row : {Row{12.5, 0.01, QOR::NetworkFullscreenAd::kOverFloorPrice}, Row{12.5, 0.02, 0.0125}}) {
    SCOPED_TRACE(row.floor);
    Start();
    NetMarvelSimulator::ScriptLoad("nv", NetMarvelLoadOutcome::Fill(row.ecpm));
    auto unit = Make<QOR::NMVideoAd>(Units(row.floor));
    EXPECT_DOUBLE_EQ(unit->GetAdInfo()->revenue, 0.0125);
    EXPECT_EQ(unit->GetPrice("s"), row.price);
  }
  // With a fresh engine and no script the load goes unanswered, and an unfilled unit is priced at
  // 0.
  Start();
  auto never = Make<QOR::NMVideoAd>();
  EXPECT_EQ(never->GetPrice("s"), 0);
}

TEST_F(NetMarvelTest, ALoadAnswerFromAReplacedAdapterIsDropped) {
  NetMarvelSimulator::ScriptLoad("ni", NetMarvelLoadOutcome::Fill(3));
  auto unit = Make<QOR::NMInterstitiaAd>();
  ASSERT_TRUE(unit->IsReady());
  unit->Show("s", nullptr, nullptr);
  NetMarvelSimulator::Shown("ni");
  NetMarvelSimulator::Close("ni");
  Settle();
  ASSERT_EQ(NetMarvelSimulator::AdapterCount("ni"), 2);  // the reload's adapter waits
  // Index 0 is the adapter whose show was closed. Its late error must not be taken for the answer
  // to the load now pending on adapter 1.
  NetMarvelSimulator::AnswerLoad("ni", 0, NetMarvelLoadOutcome::Error(500, "late"));
  Settle();
  Frames(200);  // past the first back-off
  Settle();
  // Had the late error counted, the unit would have a retry noted, a third adapter or no load in
  // progress after the back-off.
  EXPECT_EQ(unit->retryCount(), 0);
  EXPECT_EQ(NetMarvelSimulator::AdapterCount("ni"), 2);
  EXPECT_TRUE(unit->isLoading());
  // Answers the load that is still waiting: 4 / 1000 = 0.004, so the price comes from the second
  // adapter and not from the first one's 3.
  NetMarvelSimulator::ScriptLoad("ni", NetMarvelLoadOutcome::Fill(4));
  Settle();
  EXPECT_TRUE(unit->IsReady());
  EXPECT_DOUBLE_EQ(unit->GetAdInfo()->revenue, 0.004);
}

// The app's resume and the adapter's close both close a show: it is handled
// once, and the reward reported before either is paid once.
TEST_F(NetMarvelTest, AResumeAndTheAdaptersCloseHandleTheShowOnce) {
  NetMarvelSimulator::settings().mode = NetMarvelSimulator::Mode::Fill;
  auto unit = Make<QOR::NMVideoAd>();
  // The same unit runs both passes. The IsReady check at the top of the second pass also proves
  // that the first close led to a reload.
  for (bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded);
    ASSERT_TRUE(unit->IsReady());
    Heard heard;
    unit->Show("s", heard.Cb("reward"), heard.Cb("fail"), heard.Cb("hide"));
    NetMarvelSimulator::Shown("nv");
    if (rewarded) NetMarvelSimulator::Reward("nv");
    Settle();
    // OnPause(false) is the app's resume. It comes before the adapter's close, so the close finds
    // the show already handled.
    unit->OnPause(false);
    NetMarvelSimulator::Close("nv");
    Settle();
    Frames(90);  // past the wait for a late reward
    Settle();
    if (rewarded) {
      // Hide runs before the result, even though the reward was reported before the resume.
      EXPECT_THAT(heard.calls, ElementsAre("hide:s", "reward:s"));
    } else {
      EXPECT_THAT(heard.calls, ElementsAre("hide:s", "fail:" + std::string(QOR::kNotRewarded)));
    }
  }
  // Only the first pass was rewarded, so the reward count is 1; revenue is reported for every
  // show, rewarded or not, hence two events.
  EXPECT_EQ(unit->GetRewardCount(), 1);
  EXPECT_EQ(EventNames("ad_revenue_rewarded").size(), 2u);
}

// The adapter's reward 3 s after its close, from the adapter that the close
// replaced: the show fails first, then pays, once.
TEST_F(NetMarvelTest, ARewardLongAfterTheCloseStillPaysAfterTheFail) {
  NetMarvelSimulator::settings().mode = NetMarvelSimulator::Mode::Fill;
  auto unit = Make<QOR::NMVideoAd>();
  ASSERT_TRUE(unit->IsReady());
  Heard heard;
  unit->Show("s", heard.Cb("reward"), heard.Cb("fail"), heard.Cb("hide"));
  NetMarvelSimulator::Shown("nv");
  NetMarvelSimulator::Close("nv");
  Settle();
  // Long enough for the wait for a late reward to end, so the caller has already been told of a
  // fail when the reward comes.
  engine().StepSeconds(3.0f);
  NetMarvelSimulator::Reward("nv");
  // The repeated reward must change neither the calls nor the count.
  NetMarvelSimulator::Reward("nv");
  Settle();
  EXPECT_THAT(heard.calls, ElementsAre("hide:s", "fail:" + std::string(QOR::kNotRewarded), "reward:s"));
  EXPECT_EQ(unit->GetRewardCount(), 1);
}

}  // namespace

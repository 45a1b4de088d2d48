/*
 * Tests web page ads from both ends: the bean handed to the web SDK as JSON, the proxy that
 * carries SDK callbacks to a listener on the main thread, and the tracked events. H5OpenTest then
 * runs the whole path, from waterfall configuration through a simulated SDK to the close or reward
 * callback, with a page from a local peer server. Proxy calls are queued until a frame runs, so
 * tests pump the engine before they look at results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "ads/h5/H5AdInteractionListener.h"
#include "ads/h5/MXH5Bean.h"
#include "ads/h5/MXH5Controller.h"
#include "ads/h5/MXTrackListener.h"
#include "ads/h5/WaterFallH5Helper.h"
#include "ads/h5/WaterfallH5Manager.h"
#include "engine/image/Texture2D.h"
#include "engine/vendor/MXWebSdk.h"
#include "sdk/Events.h"
#include "tests/ads/H5TestSupport.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerServer.h"

namespace {

namespace names = engine::mx_web_sdk;
using ads_test::H5Page;
using ads_test::H5Scene;
using engine::MXWebSdkScript;
using engine::MXWebSdkSimulator;
using QOR::Json;
using QOR::WaterFallH5Helper;
using ::testing::ElementsAre;

std::vector<std::string> Keys(const nlohmann::ordered_json& info) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : info.items()) keys.push_back(key);
  return keys;
}

// Hears every listener call as "Method(args)", and on which thread.
class RecordingListener : public QOR::IAdInteractionListener {
 public:
  void OnPageClick(int count) override { Note("OnPageClick(" + std::to_string(count) + ")"); }
  void OnPageError(const std::string& a, const std::string& b) override { Note("OnPageError(" + a + "," + b + ")"); }
  void OnPageJump(const std::string& u) override { Note("OnPageJump(" + u + ")"); }
  void OnPageGooglePlayJump(const std::string& u) override { Note("OnPageGooglePlayJump(" + u + ")"); }
  void OnPageRefresh(const std::string& u) override { Note("OnPageRefresh(" + u + ")"); }
  void OnPageStart() override { Note("OnPageStart()"); }
  void OnPageLoad() override { Note("OnPageLoad()"); }
  // Both flags are written as adjacent digits, so (true, false) is heard as "OnPageClose(10)".
  void OnPageClose(bool r, bool d) override {
    Note(std::string("OnPageClose(") + (r ? "1" : "0") + (d ? "1" : "0") + ")");
  }
  void OnStayShow() override { Note("OnStayShow()"); }
  void OnStayClick() override { Note("OnStayClick()"); }
  void OnStayDismiss() override { Note("OnStayDismiss()"); }
  void OnDoubleShow() override { Note("OnDoubleShow()"); }
  void OnDoubleGoClick() override { Note("OnDoubleGoClick()"); }
  void OnDoubleGiveUpClick() override { Note("OnDoubleGiveUpClick()"); }

  std::vector<std::string> heard;
  std::vector<std::thread::id> threads;

 private:
  // Every override ends here, which keeps heard and threads the same length, entry by entry.
  // Nothing locks them, so a test may read them only when no other thread can be calling.
  void Note(std::string what) {
    heard.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  }
};

class H5PageTest : public ads_test::H5Test {};

TEST_F(H5PageTest, AnUntouchedBeanWritesEveryFieldInOrder) {
  EXPECT_EQ(Json(QOR::MXH5Bean{}).dump(),
            R"({"webUrl":"","h5Title":"","rewardTime":0,"stayTitle":"","stayContent":"","stayBtnContent":"",)"
            R"("showDoubleDialog":0,"doubleRate":10,"doubleTitle":"","doubleContent":"","doubleGiveUpText":"",)"
            R"("doubleGoText":"","friendlyName":"","reward":0.0,"gaId":"","showCloseBtnTime":0,)"
            R"("doubleRewardTime":0,"rewardType":0})");
  QOR::MXH5Bean bean;
  bean.stayContent = "say \"hi\"\\ \n ação ✓";
  // Beyond the 32-bit range, so a narrower field or conversion would change it.
  bean.rewardTime = 5'000'000'000'000;
  // 3.13 has no exact float form. Widened to double before writing, it would print extra digits,
  // so the text below holds only if the float's short form is written.
  bean.reward = 3.13f;
  const std::string text = Json(bean).dump();
  EXPECT_NE(text.find(R"("reward":3.13,)"), std::string::npos) << text;
  const Json back = Json::parse(text);
  EXPECT_EQ(back["reward"].get<float>(), 3.13f);
  EXPECT_EQ(back["stayContent"], bean.stayContent);
  EXPECT_EQ(back["rewardTime"].get<std::int64_t>(), bean.rewardTime);
}

TEST_F(H5PageTest, EachProxyMethodReachesTheListenerOnTheMainThreadInOrder) {
  auto listener = std::make_shared<RecordingListener>();
  auto proxy = std::make_shared<QOR::MXTrackListener>(listener);
  struct Row {
    const char* method;
    engine::JavaArgs args;
    const char* heard;
  } rows[] = {
      {names::kOnPageClick, {3}, "OnPageClick(3)"},
      {names::kOnPageError, {std::string("a"), std::string("b")}, "OnPageError(a,b)"},
      {names::kOnPageJump, {std::string("j")}, "OnPageJump(j)"},
      {names::kOnPageGooglePlayJump, {std::string("g")}, "OnPageGooglePlayJump(g)"},
      {names::kOnPageRefresh, {std::string("r")}, "OnPageRefresh(r)"},
      {names::kOnPageStart, {}, "OnPageStart()"},
      {names::kOnPageLoad, {}, "OnPageLoad()"},
      {names::kOnPageClose, {true, false}, "OnPageClose(10)"},
      {names::kOnStayShow, {}, "OnStayShow()"},
      {names::kOnStayClick, {}, "OnStayClick()"},
      {names::kOnStayDismiss, {}, "OnStayDismiss()"},
      {names::kOnDoubleShow, {}, "OnDoubleShow()"},
      {names::kOnDoubleGoClick, {}, "OnDoubleGoClick()"},
      {names::kOnDoubleGiveUpClick, {}, "OnDoubleGiveUpClick()"},
  };
  std::thread sdk([&] {
    for (const Row& row : rows) proxy->Invoke(row.method, row.args);
  });
  sdk.join();
  // After the join every Invoke has returned, yet nothing was heard: the proxy queues the call
  // instead of running it on the calling thread.
  EXPECT_TRUE(listener->heard.empty());
  Frames(1);
  std::vector<std::string> expected;
  for (const Row& row : rows) expected.push_back(row.heard);
  EXPECT_EQ(listener->heard, expected);
  for (auto id : listener->threads) EXPECT_EQ(id, std::this_thread::get_id());

  // A proxy without a listener must accept a call quietly.
  auto alone = std::make_shared<QOR::MXTrackListener>(nullptr);
  EXPECT_NO_THROW(alone->Invoke(names::kOnPageClose, {true, true}));
  // A string where an int is due throws from Invoke itself, on the caller's side, not later when
  // the queue runs.
  EXPECT_THROW(proxy->Invoke(names::kOnPageClick, {std::string("three")}), engine::AndroidJavaException);
}

TEST_F(H5PageTest, EventsCarryThePagesFactsAndTheCloseItsWholeSecondsStay) {
  WaterFallH5Helper::IncrementSceneShowCount("s");
  // The count is static, so the test compares with the value before instead of assuming zero.
  const int opened = WaterFallH5Helper::GetH5AdCount();
  // Constructing the listener is what counts the page as opened.
  QOR::H5AdInteractionListener listener("s", H5Page(8).get<QOR::H5UrlConfig>(), {});
  EXPECT_EQ(WaterFallH5Helper::GetH5AdCount(), opened + 1);

  listener.OnPageError("http://a", "http://b");
  listener.OnPageClick(2);
  // The stay is cut to whole seconds, not rounded: 12.7 s is reported as "12", not "13".
  engine().StepSeconds(12.7f);
  listener.OnPageClose(true, false);
  // A repeated close tracks nothing, which leaves three events: error, click and one close.
  listener.OnPageClose(true, false);
  const auto events = Events("h5_page");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "h5_page_error");
  EXPECT_THAT(Keys(events[0].info),
              ElementsAre("scene", "friendly_name", "url", "error_url", "active_days", "show_count"));
  EXPECT_EQ(events[0].info["error_url"], "http://b");
  // Only the second argument is reported; the first must not appear anywhere in the event.
  EXPECT_EQ(events[0].info.dump().find("http://a"), std::string::npos);
  EXPECT_EQ(events[1].info["count"], "2");
  EXPECT_EQ(events[2].name, "h5_page_close");
  EXPECT_THAT(Keys(events[2].info),
              ElementsAre("scene", "duration", "friendly_name", "url", "active_days", "show_count"));
  EXPECT_EQ(events[2].info["duration"], "12");
  EXPECT_EQ(events[2].info["url"], H5Page(8)["url"]);
  EXPECT_EQ(events[2].info["active_days"], "3");
  EXPECT_EQ(events[2].info["show_count"], "1");
}

// The waterfall over the peer server's pages and the simulated web SDK.
class H5OpenTest : public ads_test::H5Test {
 protected:
  H5OpenTest() { MXWebSdkSimulator::Register(); }

  // Opens one page through the waterfall and pumps until its callbacks have run. An empty url
  // selects the peer server's page. The ASSERT checks return from this helper alone, so the
  // calling test goes on after a failure.
  void Open(const std::string& url = "") {
    ASSERT_TRUE(server_.started());
    // The French entry comes first, so taking the first text instead of the matching one would
    // show as "Titre" in the bean.
    Json texts = Json::array({{{"code", "fr"}, {"h5Title", "Titre"}},
                              {{"code", "en"}, {"h5Title", "Title"}, {"stayTitle", "Stay"}, {"doubleGoText", "Go"}}});
    ServeWaterfall({{"UrlConfigs", {H5Page(8, {{"url", url.empty() ? server_.url() + "/h5/lucky-box.html" : url}})}},
                    {"TxtConfigs", texts},
                    {"Scenes", {H5Scene("h5_entrance", "8")}}});
    // The number of opened pages is noted with each change, which lets a test see that "shown"
    // came before the page opened and "hidden" after. Start must have dropped an earlier row's
    // handler, or each change would be noted twice.
    QOR::Events::_onAdShowEvent().Add([this](bool shown) {
      ran.push_back(std::string(shown ? "shown" : "hidden") + " after " +
                    std::to_string(MXWebSdkSimulator::OpenedPages().size()) + " opened");
    });
    // One of the two callbacks is expected per page: close when it ends without a reward, or the
    // reward one with its double flag.
    QOR::WaterfallH5Manager::GetWaterfallInstance().ShowH5Page(
        "h5_entrance", 0.5f, [this] { ran.push_back("close"); },
        [this](bool isDouble) {
          ran.push_back(isDouble ? "reward double" : "reward");
          rewardThread = std::this_thread::get_id();
        });
    ASSERT_TRUE(engine::testing::PumpUntilIdle(engine()));
  }

  PeerServer server_;
  std::vector<std::string> ran;
  std::thread::id rewardThread;
};

TEST_F(H5OpenTest, APageOpensWithItsBeanIsTrackedAndPaysOnTheMainThreadWhenClosedRewarded) {
  // Scripted ahead of Open, because Open returns only after the page has been closed.
  MXWebSdkScript& script = MXWebSdkSimulator::Script();
  script.watchMs = 0;
  script.doubled = true;
  Open();
  EXPECT_THAT(ran, ElementsAre("shown after 0 opened", "hidden after 1 opened", "reward double"));
  EXPECT_EQ(rewardThread, std::this_thread::get_id());

  ASSERT_EQ(MXWebSdkSimulator::OpenedPages().size(), 1u);
  const Json bean = Json::parse(MXWebSdkSimulator::OpenedPages()[0]);
  EXPECT_EQ(bean["webUrl"], server_.url() + "/h5/lucky-box.html");
  EXPECT_EQ(bean["h5Title"], "Title");
  EXPECT_EQ(bean["stayTitle"], "Stay");
  EXPECT_EQ(bean["doubleGoText"], "Go");
  EXPECT_EQ(bean["rewardTime"], 15000);
  EXPECT_EQ(bean["showCloseBtnTime"], 3000);
  EXPECT_EQ(bean["doubleRewardTime"], 5000);
  EXPECT_EQ(bean["showDoubleDialog"], 1);
  EXPECT_EQ(bean["doubleRate"], 10);
  EXPECT_EQ(bean["friendlyName"], "page8");
  EXPECT_EQ(bean["reward"], 0.5);
  EXPECT_EQ(bean["gaId"], "ga-1");
  EXPECT_EQ(bean["rewardType"], 2);

  const auto opens = Events("h5_page_open");
  ASSERT_EQ(opens.size(), 1u);
  // Equality of ordered_json compares the order of entries as well as their values.
  EXPECT_EQ(opens[0].info,
            nlohmann::ordered_json::parse(R"({"scene":"h5_entrance","friendly_name":"page8","url":")" + server_.url() +
                                          R"(/h5/lucky-box.html","active_days":"3","show_count":"1"})"));
  EXPECT_THAT(EventNames("h5_page"), ElementsAre("h5_page_open", "h5_page_start", "h5_page_load", "h5_page_close"));
  EXPECT_EQ(WaterFallH5Helper::GetDailyOpenCount(8), 1);
  EXPECT_EQ(WaterFallH5Helper::GetTotalOpenCount(8), 1);
  EXPECT_EQ(WaterFallH5Helper::GetH5AdCount(), 1);
}

// Each row ends the page differently, yet the ad state must go on and off once and a single
// callback must follow.
TEST_F(H5OpenTest, APageClosedUnrewardedLoadingNothingOrClosedTwiceEndsItsAdStateOnce) {
  struct Row {
    const char* what;
    MXWebSdkScript script;
    std::string url;
    std::vector<std::string> ran;
  } rows[] = {
      {"not rewarded",
       {MXWebSdkScript::Outcome::NoReward, false, 0},
       "",
       {"shown after 0 opened", "hidden after 1 opened", "close"}},
      {"does not load",
       {.watchMs = 0},
       "http://127.0.0.1:9/h5/gone.html",
       {"shown after 0 opened", "hidden after 1 opened", "close"}},
      {"closed twice",
       {.watchMs = 0, .duplicateClose = true},
       "",
       {"shown after 0 opened", "hidden after 1 opened", "reward"}},
      {"no web SDK", {.present = false}, "", {"shown after 0 opened", "hidden after 0 opened", "close"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Start and Prepare put the counters back, so the open count is 1 in every row instead of
    // growing.
    Start();
    Prepare();
    // The fixture's own trace outlives Start and has to be cleared by hand.
    ran.clear();
    MXWebSdkSimulator::Script() = row.script;
    Open(row.url);
    EXPECT_EQ(ran, row.ran);
    // An attempt counts as an open even when the SDK is absent and no page appears.
    EXPECT_EQ(WaterFallH5Helper::GetH5AdCount(), 1);
  }
}

TEST_F(H5OpenTest, TheIconsReachTheWebSdkAsThePngOfTheirTexture) {
  engine::Texture2D small(2, 3), big(4, 1);
  small.SetPixel(1, 2, {1, 0, 0, 1});
  big.SetPixel(3, 0, {0, 0, 1, 0.5f});
  QOR::MXH5Controller::Instance()->SetIconSmall(small);
  QOR::MXH5Controller::Instance()->SetIconBig(big);
  for (auto [method, texture] : {std::pair{names::kSetSmallIcon, &small}, std::pair{names::kSetBigIcon, &big}}) {
    SCOPED_TRACE(method);
    const engine::JavaByteArray sent = MXWebSdkSimulator::Icon(method);
    const std::vector<std::uint8_t> png(sent.begin(), sent.end());
    EXPECT_EQ(png, texture->EncodeToPNG());
    // Starts at 1x1, so equal pixels below show that LoadImage took over the size stored in the
    // PNG.
    engine::Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.GetPixels32(), texture->GetPixels32());
    EXPECT_THAT(MXWebSdkSimulator::Recorder().Texts(),
                ::testing::Contains(std::string(method) + "(byte[" + std::to_string(png.size()) + "])"));
  }
}

}  // namespace

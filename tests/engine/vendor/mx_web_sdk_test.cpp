/*
 * Plays web pages through a simulated Android SDK, called over the Java bridge by class, companion
 * and method name, and checks the events a listener hears. Pages are fetched from a peer server
 * that belongs to the fixture, so tests that open one first assert that it started. OpenPage makes
 * the call and returns at once with the listener; Open also pumps frames until all is quiet and
 * returns the events heard. Restarting the engine resets the script, so a test sets its script
 * after a restart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/native/AndroidJava.h"
#include "engine/vendor/MXWebSdk.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerServer.h"
#include "tests/support/TestEngine.h"

namespace {

namespace names = engine::mx_web_sdk;
using engine::MXWebSdkScript;
using engine::MXWebSdkSimulator;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Hears the page's events as the SDK calls them, on whatever thread.
class RecordingListener : public engine::AndroidJavaProxy {
 public:
  // One handler body serves all the methods, so the method name is captured by value: the handler
  // outlives the loop that made it.
  RecordingListener() : AndroidJavaProxy(names::kListenerInterface) {
    for (const char* method :
         {names::kOnPageStart, names::kOnPageLoad, names::kOnPageError, names::kOnPageClose, names::kOnStayShow,
          names::kOnStayDismiss, names::kOnDoubleShow, names::kOnDoubleGoClick, names::kOnPageClick}) {
      Implement(method, [this, method](const engine::JavaArgs& args) -> engine::JavaValue {
        std::string text = method;
        // Strings come out in quotes and booleans bare, so a close with two true arguments reads
        // "onPageClose true true".
        for (const auto& a : args) text += " " + engine::JavaValueText(a);
        std::lock_guard lock(mutex_);
        heard_.push_back(text);
        return {};
      });
    }
  }
  // Returns a copy made under the lock, so a caller can read it while further events still arrive.
  std::vector<std::string> heard() const {
    std::lock_guard lock(mutex_);
    return heard_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> heard_;
};

class MXWebSdkTest : public ::testing::Test {
 protected:
  MXWebSdkTest() : engine_(engine::testing::OnPlatform(engine::RuntimePlatform::Android)) {
    MXWebSdkSimulator::Register();
    engine_.Restart();
  }

  std::string PageUrl(const std::string& path = "/h5/lucky-box.html") const { return server_.url() + path; }

  // Opens a page as the system does.
  static std::shared_ptr<RecordingListener> OpenPage(const std::string& url, long long rewardMs,
                                                     int showDoubleDialog = 0) {
    auto listener = std::make_shared<RecordingListener>();
    nlohmann::json fields = {{"webUrl", url}, {"rewardTime", rewardMs}};
    // At 0 the field is left out of the bean altogether, which is how a page without an offer of
    // doubling is expressed.
    if (showDoubleDialog != 0) fields["showDoubleDialog"] = showDoubleDialog;
    const std::string bean = fields.dump();
    engine::AndroidJavaClass sdk(names::kClass);
    sdk.GetStatic<engine::AndroidJavaObject>(names::kCompanionField).Call(names::kOpenPage, bean, listener);
    // The page may still be playing here; the caller reads the later events through the shared
    // listener.
    return listener;
  }
  // Opens a page and plays it until it went quiet.
  std::vector<std::string> Open(const std::string& url, long long rewardMs = 0, int showDoubleDialog = 0) {
    auto listener = OpenPage(url, rewardMs, showDoubleDialog);
    // An ASSERT cannot be used in a function that returns a value. With EXPECT a page that never
    // goes quiet fails the test, and the events so far still show in the comparison.
    EXPECT_TRUE(engine::testing::PumpUntilIdle(*engine_));
    return listener->heard();
  }

  // Members are destroyed in reverse order, so the engine goes first and the server outlives it.
  PeerServer server_;
  engine::testing::TestEngine engine_;
};

TEST_F(MXWebSdkTest, APageIsFetchedFromTheServiceThenPlaysToARewardedClose) {
  ASSERT_TRUE(server_.started());
  // Doubling takes two things: the script accepts it here, and the bean offers it through the last
  // argument of Open.
  MXWebSdkSimulator::Script().doubled = true;
  EXPECT_THAT(Open(PageUrl(), 20, 1),
              ElementsAre("onPageStart", "onPageLoad", "onDoubleShow", "onDoubleGoClick", "onPageClose true true"));
  auto calls = MXWebSdkSimulator::Recorder().Texts();
  // The size is asserted first because the next check indexes the second entry.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[1], "fetched(" + PageUrl() + ", 200)");
  auto visits = nlohmann::json::parse(server_.State())["h5Visits"];
  // The exact list also shows that the page was fetched only once.
  EXPECT_EQ(visits, nlohmann::json::parse(R"([{"path":"/h5/lucky-box.html","id":101}])"));
  // The JSON library sorts object keys, so the order in which the fields are written here does not
  // matter to the dumped text.
  EXPECT_THAT(MXWebSdkSimulator::OpenedPages(),
              ElementsAre(nlohmann::json{{"webUrl", PageUrl()}, {"rewardTime", 20}, {"showDoubleDialog", 1}}.dump()));
}

TEST_F(MXWebSdkTest, APageWhoseBeanOffersNoDoublingClosesRewardedUndoubled) {
  ASSERT_TRUE(server_.started());
  MXWebSdkSimulator::Script().doubled = true;
  EXPECT_THAT(Open(PageUrl()), ElementsAre("onPageStart", "onPageLoad", "onPageClose true false"));
}

// Frames stepped as fast as they go: the stay is the page's reward time on
// the engine's clock, whatever the wall clock did meanwhile.
TEST_F(MXWebSdkTest, APageStaysItsRewardTimeOnTheEnginesClock) {
  ASSERT_TRUE(server_.started());
  auto listener = OpenPage(PageUrl(), 5000);
  // Read right after the call, so that the difference below is the page's stay: 5000 ms should
  // come out as 5.0 s, give or take 0.1.
  const double opened = engine::Time::realtimeSinceStartup();
  auto closed = [&] {
    auto heard = listener->heard();
    // The recorded text carries the arguments after the method name, so only its start is
    // compared.
    return !heard.empty() && heard.back().starts_with(names::kOnPageClose);
  };
  // The cap ends the loop if no close comes. To fit 5 s into 400 frames, each must move the
  // engine's clock by at least 12.5 ms on average.
  for (int frame = 0; frame < 400 && !closed(); ++frame) engine_->StepFrames(1);
  ASSERT_TRUE(closed()) << "the page never closed within 400 frames";
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - opened, 5.0, 0.1);
}

TEST_F(MXWebSdkTest, TheScriptPlaysEachOutcome) {
  ASSERT_TRUE(server_.started());
  struct Row {
    const char* what;
    MXWebSdkScript script;
    std::string path;
    std::vector<std::string> heard;
  } rows[] = {
      {"no reward",
       {MXWebSdkScript::Outcome::NoReward},
       "/h5/lucky-box.html",
       {"onPageStart", "onPageLoad", "onStayShow", "onStayDismiss", "onPageClose false false"}},
      {"close at once",
       {MXWebSdkScript::Outcome::CloseAtOnce},
       "/h5/lucky-box.html",
       {"onPageStart", "onPageLoad", "onPageClose false false"}},
      {"no close", {MXWebSdkScript::Outcome::NoClose}, "/h5/lucky-box.html", {"onPageStart", "onPageLoad"}},
      {"twice closed",
       {.duplicateClose = true},
       "/h5/lucky-box.html",
       {"onPageStart", "onPageLoad", "onPageClose true false", "onPageClose true false"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets a fresh engine, so that nothing of the row before it, its script included,
    // plays into this one.
    engine_.Restart();
    MXWebSdkSimulator::Script() = row.script;
    EXPECT_THAT(Open(PageUrl(row.path)), ElementsAreArray(row.heard));
  }
}

TEST_F(MXWebSdkTest, AnErrorOrAPageThatDoesNotLoadClosesUnrewarded) {
  ASSERT_TRUE(server_.started());
  MXWebSdkSimulator::Script().outcome = MXWebSdkScript::Outcome::Error;
  const std::string url = PageUrl();
  // A scripted error names the page and then a different address, ending in "#error"; the failed
  // fetch below names the page twice.
  EXPECT_THAT(Open(url), ElementsAre("onPageStart", "onPageError \"" + url + "\" \"" + url + "#error\"",
                                     "onPageClose false false"));

  // Clears the Error outcome, so the failure that follows comes from the fetch alone.
  engine_.Restart();
  const std::string missing = PageUrl("/h5/not-configured.html");
  EXPECT_THAT(Open(missing), ElementsAre("onPageStart", "onPageError \"" + missing + "\" \"" + missing + "\"",
                                         "onPageClose false false"));
  EXPECT_THAT(MXWebSdkSimulator::Recorder().Texts(), ::testing::Contains("fetched(" + missing + ", 404)"));
}

TEST_F(MXWebSdkTest, AnAbsentSdkIsNoClass) {
  engine_.Restart();
  // With the SDK absent, looking up the class already throws, before any method could be called.
  MXWebSdkSimulator::Script().present = false;
  EXPECT_THROW(engine::AndroidJavaClass{names::kClass}, engine::AndroidJavaException);
}

}  // namespace

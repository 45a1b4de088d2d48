/*
 * Checks the event calls of Analytics by what they leave behind: a line in the manager's pending
 * list when an event is queued, or a record in the fake statistics client when it goes at once.
 * The fixture reads both back into event fields, so the tests can compare names and values by
 * field. Parameters end up as a JSON object in the info field, together with a "vid" that holds
 * the strategy id. Calls made on another thread show up only after the engine has stepped a frame.
 */
#include "sdk/tracking/Analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "TrackingTestSupport.h"
#include "engine/vendor/AttributionSdk.h"
#include "sdk/QORSDKMgr.h"
#include "sdk/util/Utils.h"

namespace {

using namespace tracking_test;
using QOR::Analytics;
using QOR::StringDictionary;
using QOR::TrackArg;
using ::testing::ElementsAre;

// Reads both routes with the same parser, which goes by position. A line without exactly 29 parts
// comes back with all fields empty, so a malformed line shows up as a blank event name.
class AnalyticsTest : public TrackingTest {
 protected:
  // What reached the uploader: the pending lines, or the lines sent at once.
  std::vector<EventFields> Queued() {
    std::vector<EventFields> out;
    for (const auto& p : Manager()->pending()) out.push_back(ReadEventLine(p.logs));
    return out;
  }
  std::vector<EventFields> SentAtOnce() {
    std::vector<EventFields> out;
    // Works for events sent at once, whose record is a single line. A batch of two lines would
    // split into 57 parts instead of 29 and read as empty fields.
    for (const auto& s : stat.sent) out.push_back(ReadEventLine(s.data.logContent));
    return out;
  }
};

TEST_F(AnalyticsTest, TheParameterListConvention) {
  const StringDictionary dictionary{{"k", "v"}};
  struct Case {
    const char* name;
    std::vector<TrackArg> args;
    const char* info;  // nullptr: nothing recorded
  };
  // Several arguments are read as key and value in turn, so three of them record nothing at all. A
  // single dictionary supplies the parameters itself, while another single value is dropped and
  // the event is still recorded. A pair with a null key is dropped, a null value becomes the text
  // "null", and the last value of a repeated key wins.
  const Case cases[] = {
      {"pairs with a null value", {"a", 1, "b", nullptr}, R"({"a":"1","b":"null","vid":"0"})"},
      {"odd count", {"a", 1, "b"}, nullptr},
      {"a null key", {nullptr, 5}, R"({"vid":"0"})"},
      {"no pairs", {}, R"({"vid":"0"})"},
      {"one dictionary", {dictionary}, R"({"k":"v","vid":"0"})"},
      {"one other value", {42}, R"({"vid":"0"})"},
      {"a repeated key", {"a", 1, "b", 2, "a", 3}, R"({"a":"3","b":"2","vid":"0"})"},
      {"invariant texts",
       {"f", 0.1f, "d", 2.5, "t", true, "n", -7},
       R"({"f":"0.1","d":"2.5","t":"True","n":"-7","vid":"0"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Analytics::TrackArgs(c.name, c.args);
    std::vector<EventFields> queued;
    // The pending list grows over the whole loop, so each case uses its own name as the event name
    // to find its line again.
    for (const auto& e : Queued()) {
      if (e.eventName == c.name) queued.push_back(e);
    }
    if (!c.info) {
      EXPECT_TRUE(queued.empty());
      continue;
    }
    ASSERT_EQ(queued.size(), 1u);
    // Comparing parsed JSON keeps indentation out of this test; the exact text is checked in the
    // next one.
    EXPECT_EQ(QOR::Json::parse(queued[0].info), QOR::Json::parse(c.info));
  }
}

TEST_F(AnalyticsTest, AParameterListAndNoParametersDifferInTheirInfoText) {
  Analytics::TrackArgs("x", nullptr);
  Analytics::TrackArgs("x", std::vector<TrackArg>{});
  auto queued = Queued();
  ASSERT_EQ(queued.size(), 2u);
  // The call without a list gives compact text, the one with an empty list gives text indented by
  // two spaces, though both hold only "vid".
  EXPECT_EQ(queued[0].info, R"({"vid":"0"})");
  EXPECT_EQ(queued[1].info, "{\n  \"vid\": \"0\"\n}");
}

TEST_F(AnalyticsTest, TheSixValuesReachTheirFields) {
  // After the event name the arguments are id, value, status, message and info. Info may be a
  // dictionary or JSON text, and both end in the same indented layout with "vid" added last.
  Analytics::Track("ad_fail", 7, "video", 0, "no fill", StringDictionary{{"scene", "wheel"}});
  Analytics::Track("ad_fail", 8, "inter", 0, "timeout", R"({"scene":"home"})");
  auto queued = Queued();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0].eventName, "ad_fail");
  EXPECT_EQ(queued[0].id, "7");
  EXPECT_EQ(queued[0].value, "video");
  EXPECT_EQ(queued[0].status, "0");
  EXPECT_EQ(queued[0].msg, "no fill");
  EXPECT_EQ(queued[0].info, "{\n  \"scene\": \"wheel\",\n  \"vid\": \"0\"\n}");
  EXPECT_EQ(queued[1].id, "8");
  EXPECT_EQ(queued[1].msg, "timeout");
  EXPECT_EQ(queued[1].info, "{\n  \"scene\": \"home\",\n  \"vid\": \"0\"\n}");
}

// Throttled, the same calls wait in the batch: the start-up chain tests show
// it, as only the start-up strategy can turn the throttle on.
TEST_F(AnalyticsTest, TrackImmediatelyGoesAtOnceWhileNotThrottled) {
  const StringDictionary info{{"a", "1"}};
  // The calls below go out directly only while the throttle is off, so the test stops here if it
  // is on.
  ASSERT_FALSE(QOR::QORSDKMgr::IsTrackThrottle());
  Analytics::TrackImmediately("s1");
  Analytics::TrackImmediatelyArgs("s2", {"a", 1});
  Analytics::TrackImmediately("s3", R"({"a":1})");
  Analytics::TrackImmediately("s4", info);
  Analytics::TrackImmediately("s5", 1, "v", 1, "", info);
  Analytics::TrackImmediately("s6", 1, "v", 1, "", R"({"a":1})");
  // An odd list records nothing on this route either, which is why seven calls leave six records.
  Analytics::TrackImmediatelyArgs("odd", {"a", 1, "b"});
  EXPECT_TRUE(Queued().empty());
  auto got = SentAtOnce();
  ASSERT_EQ(got.size(), 6u);
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].eventName, "s" + std::to_string(i + 1));
}

TEST_F(AnalyticsTest, TheFirstStrategyIdWins) {
  EXPECT_EQ(Analytics::GetStrategyID(), "0");
  Analytics::UpdateStrategyID("7");
  // Once an id is set a later update is ignored. Lines written from then on carry "7" as their
  // "vid" in place of the initial "0".
  Analytics::UpdateStrategyID("9");
  EXPECT_EQ(Analytics::GetStrategyID(), "7");
  Analytics::Track("x");
  EXPECT_EQ(Queued().at(0).info, R"({"vid":"7"})");
}

TEST_F(AnalyticsTest, LifecycleEvents) {
  Analytics::TrackLoginEvent();
  Analytics::TrackForegroundEvent();
  Analytics::TrackLifecycleEvent("1709633000000");
  ASSERT_EQ(SentAtOnce().size(), 1u);  // the login event always goes at once
  EXPECT_EQ(SentAtOnce()[0].eventName, "qor_login");
  EXPECT_EQ(SentAtOnce()[0].id, "4");
  auto queued = Queued();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0].eventName, "qor_foreground");
  EXPECT_EQ(queued[0].id, "8");
  EXPECT_EQ(queued[1].id, "9");
  EXPECT_EQ(queued[1].status, "1");
  EXPECT_EQ(queued[1].msg, "-");

  const QOR::Json guid = QOR::Json::parse(SentAtOnce()[0].info);
  // The pattern is that of a version 4 UUID: the third group opens with 4, and the fourth with 8,
  // 9, a or b.
  EXPECT_THAT(guid["uuid"].get<std::string>(),
              ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  const QOR::Json lifecycle = QOR::Json::parse(queued[1].info);
  EXPECT_EQ(lifecycle["time"], QOR::Utils::str(QOR::Utils::ToMilliseconds(now)));
  EXPECT_EQ(lifecycle["time"], "1709634030000");  // the local wall clock read as it stands
  EXPECT_EQ(lifecycle["startTime"], "1709633000000");
}

TEST_F(AnalyticsTest, CallsFromAnotherThreadArriveOnTheMainThreadInOrder) {
  std::thread other([] {
    // The three calls use different forms, plain, list and JSON text, so the order has to hold
    // across them and not just within one.
    Analytics::Track("first");
    Analytics::TrackArgs("second", {"k", "v"});
    Analytics::Track("third", R"({"n":1})");
  });
  // After the join the calls have surely returned. The empty list below therefore means that they
  // wait for a frame, not that the thread was still running.
  other.join();
  EXPECT_TRUE(Manager()->pending().empty());
  engine().StepFrames(1);
  std::vector<std::string> names;
  for (const auto& e : Queued()) names.push_back(e.eventName);
  EXPECT_THAT(names, ElementsAre("first", "second", "third"));
}

TEST_F(AnalyticsTest, AFTrackGoesToTheAttributionSdkOnly) {
  const StringDictionary values{{"af_revenue", "0.01"}};
  // The values are passed by pointer, and a null one still sends the event, recorded with the text
  // null.
  Analytics::AFTrack("register_day_3", nullptr);
  Analytics::AFTrack("af_ad_revenue", &values);
  EXPECT_THAT(engine::AttributionSdk::Recorder().Texts(),
              ElementsAre("sendEvent(register_day_3, null)", R"(sendEvent(af_ad_revenue, {"af_revenue":"0.01"}))"));
  EXPECT_TRUE(Manager()->pending().empty());
}

}  // namespace

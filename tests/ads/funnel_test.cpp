/*
 * Runs each ADEventTracker operation of the ad funnel once and checks that it leaves exactly one
 * event with the expected name, status, message, immediacy and info. The rows keep their calls as
 * lambdas, so nothing is tracked until the loop has called Start for that row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ads/ADEventTracker.h"
#include "tests/ads/AdTestSupport.h"

namespace {

using QOR::ADEventTracker;

class FunnelTest : public ads_test::AdTest {};

TEST_F(FunnelTest, EveryOperationMakesOneEventOfItsShape) {
  struct Row {
    std::function<void()> call;
    std::string_view name;
    const char* status;
    const char* msg;
    const char* third;  // the value of the third entry
    // Set for the two triggered operations only, whose third entry is stored under kTriggerKey
    // with the value "show"; the other rows carry the network there.
    bool trigger;
    // Holds for impressions and clicks alone.
    bool immediate;
  } rows[] = {
      {[] { ADEventTracker::OnRequest("rv", "req", "Home", "NetA"); }, ADEventTracker::kRequest, "1", "", "NetA", false,
       false},
      {[] { ADEventTracker::OnLoaded("rv", "req", "Home", "NetA"); }, ADEventTracker::kLoaded, "1", "", "NetA", false,
       false},
      {[] { ADEventTracker::OnLoadFailure("rv", "req", "Home", "no fill", "NetA"); }, ADEventTracker::kLoadFailure, "0",
       "no fill", "NetA", false, false},
      {[] { ADEventTracker::OnTriggeredSuccess("rv", "req", "Home"); }, ADEventTracker::kTriggeredSuccess, "1", "",
       "show", true, false},
      {[] { ADEventTracker::OnTriggeredFail("rv", "req", "Home", "not ready"); }, ADEventTracker::kTriggeredFail, "0",
       "not ready", "show", true, false},
      {[] { ADEventTracker::OnShowFailure("rv", "req", "Home", "broken", "NetA"); }, ADEventTracker::kShowFailure, "0",
       "broken", "NetA", false, false},
      {[] { ADEventTracker::OnImpression("rv", "req", "Home", "NetA"); }, ADEventTracker::kImpression, "1", "", "NetA",
       false, true},
      {[] { ADEventTracker::OnClicked("rv", "req", "Home", "NetA"); }, ADEventTracker::kClicked, "1", "", "NetA", false,
       true},
      {[] { ADEventTracker::OnRewarded("rv", "req", "Home", "NetA"); }, ADEventTracker::kRewarded, "1", "", "NetA",
       false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name));
    // The single event asserted below counts on Start dropping what the row before tracked.
    Start();
    row.call();
    auto events = Events("ad_");
    ASSERT_EQ(events.size(), 1u);
    const auto& e = events[0];
    EXPECT_EQ(e.name, row.name);
    EXPECT_EQ(e.id, "0");
    EXPECT_EQ(e.category, ADEventTracker::kCategory);
    EXPECT_EQ(e.status, row.status);
    EXPECT_EQ(e.msg, row.msg);
    EXPECT_EQ(e.immediate, row.immediate);
    std::string thirdKey(row.trigger ? ADEventTracker::kTriggerKey : ADEventTracker::kNetworkKey);
    QOR::Json expected = QOR::Json::object();
    expected["unit_type"] = "rv";
    expected["request_id"] = "req";
    expected[thirdKey] = row.third;
    expected["scene"] = "Home";
    // Json keeps entries in insertion order, so comparing the dumped text also fixes their order:
    // unit_type, request_id, the third key, then scene.
    EXPECT_EQ(e.info.dump(), expected.dump());
  }
}

}  // namespace

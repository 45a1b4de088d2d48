#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/vendor/AnalyticsSdk.h"

namespace {

using engine::AnalyticsSdk;
using ::testing::ElementsAre;

TEST(AnalyticsSdkTest, EventsKeepTheirParameterTypesAndPropertiesAreRecorded) {
  engine::Engine engine;
  AnalyticsSdk::LogEvent("ad_impression", {{"value", 0.25}, {"currency", "USD"}, {"count", 3}, {"whole", 2.0}});
  AnalyticsSdk::LogEvent("push_open_show");
  std::thread other([] { AnalyticsSdk::SetUserProperty("af_source", "organic"); });
  other.join();
  EXPECT_THAT(AnalyticsSdk::Recorder().Texts(),
              ElementsAre(R"(logEvent(ad_impression, value=0.25, currency="USD", count=3, whole=2.0))",
                          "logEvent(push_open_show)", "setUserProperty(af_source, organic)"));
}

TEST(AnalyticsSdkTest, EachEngineStartsWithAnEmptyRecord) {
  {
    engine::Engine engine;
    AnalyticsSdk::SetUserProperty("country", "US");
  }
  engine::Engine engine;
  EXPECT_TRUE(AnalyticsSdk::Recorder().Calls().empty());
}

}  // namespace

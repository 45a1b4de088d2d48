#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/Ad.h"
#include "app/storage/LocalData.h"
#include "game/config/GameConfigs.h"
#include "game/economy/AdHelper.h"
#include "sdk/Events.h"
#include "sdk/ServerTimeMgr.h"
#include "tests/ads/FakeUnits.h"
#include "tests/game/GameTestSupport.h"
#include "tests/sdk/tracking/TrackingTestSupport.h"

namespace {

using ads_test::Fake;
using ::testing::ElementsAre;
using zemora::AdHelper;
using zemora::LocalData;

// The game over the shipped resources, with an interstitial rule of 60 s
// after 3 free chances and the server clock set.
class AdHelperTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    nlohmann::json reward = game_test::ServedModules().at("gameReward");
    reward["interstitialRule"] = {{"interval", 60}, {"freeCount", 3}};
    Serve("gameReward", reward.dump());
    zemora::GameConfigs::LoadGameConfig();
    QOR::ServerTimeMgr::SetServerTime("2024-03-05 10:00:00");
  }

  std::vector<std::string> ran;
  engine::LogCapture log_;
};

TEST_F(AdHelperTest, ARewardedVideoAndAnInterstitialAreCountedAfterTheCallersCallback) {
  auto video = Fake("rv", 0.3);
  auto inter = Fake("in", 0.3);
  QOR::Ad::AddUnit(std::static_pointer_cast<QOR::iRewarVideoAd>(video));
  QOR::Ad::AddUnit(std::static_pointer_cast<QOR::iInterstitialAd>(inter));

  AdHelper::ShowVideoAd(
      "Wheel", [&] { ran.push_back("success total=" + std::to_string(LocalData::GetTotalAdCount())); },
      [&] { ran.push_back("fail"); });
  video->Reward();
  EXPECT_THAT(ran, ElementsAre("success total=0"));
  EXPECT_EQ(LocalData::GetTotalAdCount(), 1);
  EXPECT_EQ(LocalData::GetVideoAdCount(), 1);
  EXPECT_EQ(LocalData::GetTodayVideoAdCount(), 1);
  EXPECT_EQ(LocalData::GetInsAdCount(), 0);

  AdHelper::ShowInterstitialAd(
      "Chest", [&] { ran.push_back("hide"); }, [&] { ran.push_back("fail"); });
  inter->Hide();
  EXPECT_EQ(LocalData::GetTotalAdCount(), 2);
  EXPECT_EQ(LocalData::GetInsAdCount(), 1);
  EXPECT_EQ(LocalData::GetTodayInsAdCount(), 1);
  EXPECT_THAT(tracking_test::TrackedParameters("ad_number"),
              ElementsAre(R"({"result":"1","type":"video"})", R"({"result":"2","type":"ins"})"));
  EXPECT_TRUE(log_.Contains("展示视频...Wheel"));
  EXPECT_TRUE(log_.Contains("展示插屏...Chest"));
}

TEST_F(AdHelperTest, AFailedOrEarlyClosedVideoRunsOnlyTheFailure) {
  auto video = Fake("rv", 0.3);
  QOR::Ad::AddUnit(std::static_pointer_cast<QOR::iRewarVideoAd>(video));
  AdHelper::ShowVideoAd(
      "Wheel", [&] { ran.push_back("success"); }, [&] { ran.push_back("fail"); });
  video->Fail(std::string(QOR::kNotRewarded));
  AdHelper::ShowVideoAd(
      "Wheel", [&] { ran.push_back("success"); }, [&] { ran.push_back("fail"); });
  video->Fail();  // no interstitial to stand in
  EXPECT_THAT(ran, ElementsAre("fail", "fail"));
  EXPECT_EQ(LocalData::GetTotalAdCount(), 0);
  EXPECT_EQ(LocalData::GetVideoAdCount(), 0);
  EXPECT_TRUE(tracking_test::TrackedParameters("ad_number").empty());
}

TEST_F(AdHelperTest, EveryShownAdRestartsTheIntervalAndInitSubscribesOnce) {
  AdHelper::Init();
  AdHelper::Init();
  EXPECT_EQ(QOR::Events::_onAdShowEvent().Count(), 1u);
  const auto unset = LocalData::GetLastPlayAdTime();
  QOR::Events::OnAdShow(false);
  EXPECT_EQ(LocalData::GetLastPlayAdTime(), unset);
  QOR::Events::OnAdShow(true);
  EXPECT_NE(LocalData::GetLastPlayAdTime(), unset);
  EXPECT_EQ(LocalData::GetLastPlayAdTime(), QOR::ServerTimeMgr::GetRealDateTime());
}

TEST_F(AdHelperTest, InterstitialPacingGivesFreeChancesThenWaitsMoreThanTheInterval) {
  EXPECT_FALSE(AdHelper::InterstitialDue());
  EXPECT_EQ(LocalData::GetAdInsFree(), 0) << "asking whether one is due uses up no chance";
  // Never an ad yet: after the free chances the interstitial may show.
  EXPECT_THAT((std::vector<bool>{AdHelper::ShouldShowInterstitial(), AdHelper::ShouldShowInterstitial(),
                                 AdHelper::ShouldShowInterstitial(), AdHelper::ShouldShowInterstitial()}),
              ElementsAre(false, false, false, true));
  EXPECT_EQ(LocalData::GetAdInsFree(), 3);
  EXPECT_TRUE(AdHelper::InterstitialDue());

  struct Row {
    std::chrono::milliseconds ago;
    bool show;
  } rows[] = {{std::chrono::milliseconds(60000), false},
              {std::chrono::milliseconds(60500), true},
              {std::chrono::milliseconds(61000), true},
              {std::chrono::milliseconds(0), false}};
  for (const Row& row : rows) {
    LocalData::SetLastPlayAdTime(QOR::ServerTimeMgr::GetRealDateTime() - row.ago);
    EXPECT_EQ(AdHelper::InterstitialDue(), row.show) << row.ago.count() << " ms ago";
    EXPECT_EQ(AdHelper::ShouldShowInterstitial(), row.show) << row.ago.count() << " ms ago";
  }
}

}  // namespace

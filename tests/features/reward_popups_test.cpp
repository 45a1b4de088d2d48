/*
 * Opens the chest, combo and max-ball popups and checks what each way out of them pays: claiming
 * pays base times multiplier, closing pays the base alone. Fake ad units stay silent until a test
 * calls Reward, Fail or Hide, so a test can check the state while an ad is open and decide when
 * and how often it answers. Free claims and ad pacing are kept in LocalData and are set before the
 * step that reads them. Balance and coin flights are compared with each other to catch a payment
 * that is lost or made twice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Ad.h"
#include "app/framework/EventCenter.h"
#include "app/storage/LocalData.h"
#include "app/storage/LocalizedTerms.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "app/views/ZEMORA_ToastView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/rewards/ZEMORA_CollectRewardView.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"
#include "sdk/ServerTimeMgr.h"
#include "tests/ads/FakeUnits.h"
#include "tests/features/FeatureTestSupport.h"
#include "tests/sdk/tracking/TrackingTestSupport.h"

namespace {

using ::testing::ElementsAre;
using zemora::CollectRewardView;
using zemora::CurrencyManager;
using zemora::LocalData;

double Balance() { return CurrencyManager::GetBalance(CurrencyManager::kCash); }

std::string TextOf(CollectRewardView& view, const std::string& name) {
  auto* text = view.GetComponent<zemora::ZEMORA_PrefabBinder>()->GetObj<engine::Text>(name);
  // A missing text gives "(none)", so the comparison fails with a readable value and is not
  // mistaken for an empty text.
  return text ? text->text() : "(none)";
}

bool AdIconShown(CollectRewardView& view) {
  auto* icon = view.GetComponent<zemora::ZEMORA_PrefabBinder>()->GetObj<engine::GameObject>("GameObj_Image_AdIcon");
  // A missing icon also counts as not shown, so only a true result proves that the icon exists.
  return icon && icon->activeSelf();
}

// The popups over the shipped templates, with jitter 0 so that amounts are
// exact: chest 5 x2.5 (2 free claims, interstitial on close), combo 2 x3
// (1 free claim, none on close).
class RewardPopupTest : public feature_test::FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    // Edited before LoadConfigs; a later edit reaches the popups only after another load.
    for (const char* popup : {"chestReward", "comboReward", "maxBallReward"}) {
      for (auto& tier : reward()[popup]["tiers"]) tier["jitter"] = 0;
    }
    // With these values a last ad time of now makes the pacing refuse an interstitial, which the
    // tests use to get a close without an ad.
    reward()["interstitialRule"] = {{"interval", 60}, {"freeCount", 0}};
    LoadConfigs();
    InstallViews({"CollectChestView", "CollectComboView", "CollectMaxBallView", "ToastView"});
    // The cast picks the role under which the fake is registered: one unit answers for videos, the
    // other for interstitials.
    QOR::Ad::AddUnit(std::static_pointer_cast<QOR::iRewarVideoAd>(video));
    QOR::Ad::AddUnit(std::static_pointer_cast<QOR::iInterstitialAd>(inter));
    zemora::EventCenter::AddListener(zemora::RewardCoinFlight,
                                     zemora::CallBack<zemora::FlyLevel, engine::Vector3, double>::From(
                                         [this](zemora::FlyLevel level, engine::Vector3 at, double amount) {
                                           flights.push_back(std::to_string(static_cast<int>(level)) + "@" +
                                                             std::to_string(at.Magnitude()) + ":" +
                                                             engine::FormatDouble(amount));
                                         }));
  }

  template <class TView>
  TView* Open() {
    // Null when the view does not turn up, so callers assert on the result before using it.
    TView::Show();
    return StepUntilFound<TView>();
  }

  // The closing clip has played and the popup is gone.
  template <class TView>
  bool ClosesSoon() {
    engine().StepSeconds(0.5f);
    return engine::FindObjectOfType<TView>() == nullptr;
  }

  // The test holds the units itself and can make them answer even after the view that asked is
  // gone.
  std::shared_ptr<ads_test::FakeUnit> video = ads_test::Fake("rv", 0.3);
  std::shared_ptr<ads_test::FakeUnit> inter = ads_test::Fake("in", 0.3);
  std::vector<std::string> flights;
};

TEST_F(RewardPopupTest, TheTextsShowTheBaseTheMultiplierAndTheProduct) {
  auto* chest = Open<zemora::ZEMORA_CollectChestView>();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(TextOf(*chest, "TMP_Mul"), "X2.5");
  EXPECT_EQ(TextOf(*chest, "TMP_Reward"), "<sprite=0>5");
  // 5 x 2.5, written without trailing zeros; the combo below gives 2 x 3 = 6.
  EXPECT_EQ(TextOf(*chest, "TMP_MulReward"), "<sprite=0>12.5");
  chest->Claim();
  ASSERT_TRUE(ClosesSoon<zemora::ZEMORA_CollectChestView>());

  auto* combo = Open<zemora::ZEMORA_CollectComboView>();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(TextOf(*combo, "TMP_Mul"), "X3");
  EXPECT_EQ(TextOf(*combo, "TMP_MulReward"), "<sprite=0>6");
}

TEST_F(RewardPopupTest, FreeClaimsPayTheProductWithoutAnAdAndAreUsedUpByOpeningTheView) {
  // Opened and closed without claiming: the first free claim is gone all the same.
  auto* first = Open<zemora::ZEMORA_CollectChestView>();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(AdIconShown(*first));
  // The counter holds the claims used, not those left, and opening the view raised it from 0 to 1.
  // At 2 the chest has none left.
  EXPECT_EQ(LocalData::GetChestAdVideoFree(), 1);
  LocalData::SetAdInsFree(0);
  LocalData::SetLastPlayAdTime(QOR::ServerTimeMgr::GetRealDateTime());  // pacing says no
  first->CloseWithoutClaim();
  ASSERT_TRUE(ClosesSoon<zemora::ZEMORA_CollectChestView>());
  EXPECT_DOUBLE_EQ(Balance(), 5);

  auto* second = Open<zemora::ZEMORA_CollectChestView>();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->NeedsVideo());
  second->Claim();
  ASSERT_TRUE(ClosesSoon<zemora::ZEMORA_CollectChestView>());
  // The base of 5 from closing the first view plus the product of 12.5 from this claim.
  EXPECT_DOUBLE_EQ(Balance(), 17.5);
  EXPECT_EQ(video->shows, 0);

  auto* third = Open<zemora::ZEMORA_CollectChestView>();
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(AdIconShown(*third));
  // Opening a view that needs a video does not raise the counter beyond 2.
  EXPECT_EQ(LocalData::GetChestAdVideoFree(), 2);
  third->Claim();
  EXPECT_EQ(video->shownScene, "video_ad_box");
  // Two payments only: the third claim is still waiting for its video to answer.
  EXPECT_THAT(flights, ElementsAre("3@0.000000:5", "3@0.000000:12.5"));
}

TEST_F(RewardPopupTest, AVideoPaysTheProductOnceEvenWhenTheNetworkAlsoReportsAFailure) {
  // Both free claims are marked as used, so the claim below has to go through a video.
  LocalData::SetChestAdVideoFree(2);
  auto* chest = Open<zemora::ZEMORA_CollectChestView>();
  ASSERT_NE(chest, nullptr);
  chest->Claim();
  // Both buttons are locked while the video is open, so the player can neither claim again nor
  // close for the base as well.
  EXPECT_FALSE(chest->claimButton()->interactable());
  EXPECT_FALSE(chest->closeButton()->interactable());
  video->Reward();
  video->Fail();  // a network that reports both, during the closing clip
  EXPECT_DOUBLE_EQ(Balance(), 12.5);
  // The late failure must not unlock the buttons of a view that has already paid.
  EXPECT_FALSE(chest->claimButton()->interactable());
  ASSERT_TRUE(ClosesSoon<zemora::ZEMORA_CollectChestView>());
  // This answer finds no view. It must neither pay nor touch the destroyed object.
  video->Reward();  // and again once the view is gone
  EXPECT_DOUBLE_EQ(Balance(), 12.5);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(CurrencyManager::kCash), 12.5);
  EXPECT_THAT(flights, ElementsAre("3@0.000000:12.5"));
  // One result is tracked and one video counted, although the unit answered three times.
  EXPECT_THAT(tracking_test::TrackedParameters("ad_number"), ElementsAre(R"({"result":"1","type":"video"})"));
  EXPECT_EQ(LocalData::GetVideoAdCount(), 1);
}

TEST_F(RewardPopupTest, AFailedVideoPaysNothingGivesTheButtonsBackAndShowsTheToast) {
  LocalData::SetComboAdVideoFree(1);
  auto* combo = Open<zemora::ZEMORA_CollectComboView>();
  ASSERT_NE(combo, nullptr);
  combo->Claim();
  EXPECT_EQ(video->shownScene, "video_ad_combo");
  video->Fail(std::string(QOR::kNotRewarded));  // closed before the reward
  EXPECT_DOUBLE_EQ(Balance(), 0);
  EXPECT_TRUE(combo->claimButton()->interactable());
  EXPECT_TRUE(combo->closeButton()->interactable());
  // The toast is opened by the failure and needs frames to appear, hence the stepping search.
  auto* toast = StepUntilFound<QOR::ZEMORA_ToastView>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->contentText->text(), zemora::LocalizedTerms::Toast::LoadAdFail());

  combo->Claim();  // the player tries again
  // The failed attempt must not use up the single payment: this one still pays 2 x 3 = 6.
  video->Reward();
  EXPECT_DOUBLE_EQ(Balance(), 6);
}

TEST_F(RewardPopupTest, WithoutTheInterstitialFlagClosingPaysTheBaseAndNeverAsksThePacing) {
  LocalData::SetComboAdVideoFree(1);
  const int asked = LocalData::GetAdInsFree();
  auto* combo = Open<zemora::ZEMORA_CollectComboView>();
  ASSERT_NE(combo, nullptr);
  combo->CloseWithoutClaim();
  EXPECT_DOUBLE_EQ(Balance(), 2);
  // No shown interstitial could also mean that the pacing was asked and refused. The unchanged
  // counter is what tells that it was not asked.
  EXPECT_EQ(LocalData::GetAdInsFree(), asked);
  EXPECT_EQ(inter->shows, 0);
  EXPECT_TRUE(ClosesSoon<zemora::ZEMORA_CollectComboView>());
}

TEST_F(RewardPopupTest, TheInterstitialOnClosePaysTheBaseOnceAfterTheViewIsGone) {
  // The last case answers twice, and its payment must still be made once.
  struct Case {
    const char* name;
    void (*answer)(ads_test::FakeUnit&);
  } cases[] = {{"hide", [](ads_test::FakeUnit& u) { u.Hide(); }},
               {"fail", [](ads_test::FakeUnit& u) { u.Fail(); }},
               {"hide then fail", [](ads_test::FakeUnit& u) {
                  u.Hide();
                  u.Fail();
                }}};
  double expected = 0;
  for (const auto& c : cases) {
    LocalData::SetMaxBallAdVideoFree(1);
    auto* maxBall = Open<zemora::ZEMORA_CollectMaxBallView>();
    ASSERT_NE(maxBall, nullptr) << c.name;
    maxBall->CloseWithoutClaim();
    EXPECT_EQ(inter->shownScene, "ins_ad_maxBall") << c.name;
    ASSERT_TRUE(ClosesSoon<zemora::ZEMORA_CollectMaxBallView>()) << c.name;
    // The popup is already gone but the balance stands at the previous total: 0, 8 and 16 in the
    // three rounds. The base of 8 follows when the ad answers, so paying cannot depend on the
    // view.
    EXPECT_DOUBLE_EQ(Balance(), expected) << c.name;  // nothing until the ad is over
    c.answer(*inter);
    expected += 8;
    EXPECT_DOUBLE_EQ(Balance(), expected) << c.name;
  }
}

TEST_F(RewardPopupTest, ClosingUnderPacingThatSaysNoPaysAtOnce) {
  LocalData::SetChestAdVideoFree(2);
  // The last ad was just now, inside the interval, so the close is refused an interstitial. The
  // base is booked before any time is stepped.
  LocalData::SetLastPlayAdTime(QOR::ServerTimeMgr::GetRealDateTime());
  auto* chest = Open<zemora::ZEMORA_CollectChestView>();
  ASSERT_NE(chest, nullptr);
  chest->CloseWithoutClaim();
  EXPECT_EQ(inter->shows, 0);
  EXPECT_DOUBLE_EQ(Balance(), 5);
}

TEST_F(RewardPopupTest, TheLogAndTheCoinFlightCarryTheRoundedAmountThatIsBooked) {
  // 5.25 x2.5 is 13.125, booked as 13.12 (ties to even).
  for (auto& tier : reward()["chestReward"]["tiers"]) tier["base"] = 5.25;
  // The fixture has already loaded the old base of 5; without this second load the popup would
  // still use it.
  LoadConfigs();
  engine::LogCapture log;
  auto* chest = Open<zemora::ZEMORA_CollectChestView>();
  ASSERT_NE(chest, nullptr);
  chest->Claim();
  // 13.125 has an exact binary form, so this is a true tie and goes to the even digit, 13.12
  // rather than 13.13.
  EXPECT_DOUBLE_EQ(Balance(), 13.12);
  EXPECT_THAT(flights, ElementsAre("3@0.000000:13.12"));
  EXPECT_TRUE(log.Contains("pays 13.12 (claimed)"));
  // The unrounded product must not appear in the log, or it would disagree with the balance.
  EXPECT_FALSE(log.Contains("13.125"));
}

}  // namespace

/*
 * Takes the entrance through its cycle: hidden while a timer counts, shown with an offer, clicked,
 * paid or not, then hidden for the refresh delay. The fixture serves the config, and a peer server
 * with a simulated web SDK supplies the page and its outcome. Many tests call Tick by hand instead
 * of waiting on game time, while page outcomes arrive later and are pumped for until pending
 * drops. Prepare has to run before Make, because the entrance takes its reward and delays from the
 * loaded config.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ads/Ad.h"
#include "ads/h5/WaterFallH5Helper.h"
#include "app/framework/EventCenter.h"
#include "app/framework/Timer.h"
#include "app/storage/LocalData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/vendor/MXWebSdk.h"
#include "features/ZEMORA_H5Entrance.h"
#include "game/config/H5ControlConfig.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"
#include "sdk/ServerTimeMgr.h"
#include "tests/ads/FakeUnits.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerServer.h"

namespace {

using engine::MXWebSdkSimulator;
using ::testing::ElementsAre;
using zemora::CurrencyManager;
using zemora::ZEMORA_H5Entrance;

// The entrance over a served "h5Control" module whose one page is the peer
// server's, paying a fixed 0.5 with a doubling rate of 10.
class H5EntranceTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    MXWebSdkSimulator::Register();
    Prepare();
  }

  // Reads order_, fallbackType_ and noPages_ when it builds the module, so a test that changes one
  // of them must call this again before Make. Each call also adds a flight listener.
  void Prepare(nlohmann::json entrance = {}) {
    // A fixed server time keeps the daily counts on one known day; tests move it forward to start
    // a new one.
    QOR::ServerTimeMgr::SetServerTime("2024-03-05 10:00:00");
    nlohmann::json record = {
        {"enabled", true}, {"firstDelaySeconds", 30}, {"refreshSeconds", 5}, {"dailyLimit", 2}, {"rewardId", 0}};
    // Overrides replace single defaults: {"refreshSeconds", 0} takes the place of the 5 and leaves
    // the other four as they are. The default argument is a null value, which has no items to
    // copy.
    for (const auto& [key, value] : entrance.items()) record[key] = value;
    nlohmann::json module = {
        {"h5Reward", {{{"index", 0}, {"tiers", {{{"threshold", -1}, {"base", 0.5}, {"jitter", 0}}}}}}},
        {"iconTypes", nlohmann::json::array()},
        {"entrance", record},
        {"UrlConfigs", {Page(1, 10), Page(2, 3)}},
        {"Scenes",
         {{{"SceneName", "h5_entrance"},
           {"UrlOrders", {{{"Countries", ""}, {"Order", order_}}}},
           {"FallbackType", fallbackType_}}}}};
    // The pages stay in UrlConfigs, but no scene orders them any more, so the entrance finds none
    // to offer.
    if (noPages_) module["Scenes"] = nlohmann::json::array();
    Serve("h5Control", module.dump());
    // Loading has to follow Serve, or the entrance would be built on the record loaded before.
    zemora::H5ControlConfig::LoadH5ControlConfig();
    CurrencyManager::InitCurrency();
    MXWebSdkSimulator::Script().watchMs = 0;
    zemora::EventCenter::AddListener(zemora::GameEvent::RewardCoinFlight,
                                     zemora::CallBack<zemora::FlyLevel, engine::Vector3, double>::From(
                                         [this](zemora::FlyLevel level, engine::Vector3, double amount) {
                                           flights.push_back({static_cast<int>(level), amount});
                                         }));
  }

  // A page of the peer server that offers doubling by rate and opens at most
  // twice a day.
  nlohmann::json Page(int id, int rate) const {
    // Both pages share one address and differ in id, name and rate, so the amount paid tells which
    // of them was opened.
    return {{"id", id},
            {"friendlyName", "Lucky Box " + std::to_string(id)},
            {"url", server_.url() + "/h5/lucky-box.html"},
            {"activityTimes", {{{"country", ""}, {"maxDailyOpens", 2}, {"maxTotalOpens", -1}}}},
            {"rewardTime", 0},
            {"showDoubleDialog", 1},
            {"doubleRate", rate}};
  }
  // Uses up today's opens of a page, so that it is no longer eligible.
  static void UseUp(int pageId) {
    // Tops the count up to the maxDailyOpens of 2 set in Page, however often the page was opened
    // before: from 1 it adds one, from 2 none.
    while (QOR::WaterFallH5Helper::GetDailyOpenCount(pageId) < 2)
      QOR::WaterFallH5Helper::IncrementDailyOpenCount(pageId);
  }

  // The entrance as its template builds it: the button on its own object,
  // a reward text and a guide below it.
  ZEMORA_H5Entrance* Make() {
    auto* go = engine::GameObject::Create("H5Entrance");
    auto* text = engine::GameObject::Create("TMP_NMReward");
    auto* guide = engine::GameObject::Create("GameObj_Guide");
    text->transform()->SetParent(go->transform());
    guide->transform()->SetParent(go->transform());
    auto* entrance = go->AddComponent<ZEMORA_H5Entrance>();
    entrance->btn = go->AddComponent<engine::Button>();
    entrance->TMP_NMReward = text->AddComponent<engine::Text>();
    entrance->GameObj_Guide = guide;
    // The fields are filled before this first frame, so what the entrance does on it finds the
    // button, the text and the guide in place.
    engine().StepFrames(1);
    return entrance;
  }
  // One call counts as one second of a delay: with firstDelaySeconds at 30 the entrance shows on
  // the 30th call. Game time does not move.
  static void Ticks(ZEMORA_H5Entrance* e, int n) {
    for (int i = 0; i < n; ++i) e->Tick();
  }
  bool Shown(ZEMORA_H5Entrance* e) { return e->gameObject()->activeSelf(); }
  // Clicks and waits for the page's outcome to reach the entrance (a frame
  // after the page reported it).
  void ClickAndSettle(ZEMORA_H5Entrance* e) {
    e->btn->onClick.Invoke();
    Settle(e);
  }
  void Settle(ZEMORA_H5Entrance* e) {
    // Call this after a click; with nothing pending the condition already holds. A failed ASSERT
    // here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(engine::testing::PumpUntil(engine(), [e] { return !e->pending(); }));
  }

  PeerServer server_;
  bool noPages_ = false;
  // Page ids in rotation order; "1,2" puts both pages in the scene.
  std::string order_ = "1";
  int fallbackType_ = 0;
  engine::LogCapture log_;
  std::vector<std::pair<int, double>> flights;
};

TEST_F(H5EntranceTest, ItShowsOnTheFirstDelaysTickAndAgainAfterTheRefreshOnceRewarded) {
  ASSERT_TRUE(server_.started());
  ZEMORA_H5Entrance* e = Make();
  EXPECT_FALSE(Shown(e));
  EXPECT_EQ(e->TMP_NMReward->text(), "<sprite=0>0.5");
  EXPECT_TRUE(e->timerRunning());
  // Stops one tick short of the 30 second delay, so that the next tick pins the exact boundary.
  Ticks(e, 29);
  EXPECT_FALSE(Shown(e));
  Ticks(e, 1);
  EXPECT_TRUE(Shown(e));
  // While the offer is on screen no timer runs; the next one starts when the entrance hides again.
  EXPECT_EQ(e->timer, nullptr);

  MXWebSdkSimulator::Script().doubled = true;
  ClickAndSettle(e);
  // The doubled amount is 0.5 times the page's rate of 10, so 5 is booked, while the coin flight
  // below still carries the plain 0.5.
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(CurrencyManager::kCash), 5);
  EXPECT_THAT(flights, ElementsAre(std::pair<int, double>{1, 0.5}));
  EXPECT_FALSE(Shown(e));
  // Exactly one timer, the one for the refresh delay; a second would count that delay down twice
  // as fast.
  EXPECT_EQ(QOR::TimerManager::Instance()->Count(), 1u);
  Ticks(e, 4);
  EXPECT_FALSE(Shown(e));
  Ticks(e, 1);
  EXPECT_TRUE(Shown(e));

  MXWebSdkSimulator::Script().doubled = false;
  ClickAndSettle(e);
  // Without doubling the plain 0.5 is added to the 5 from the first click.
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(CurrencyManager::kCash), 5.5);
}

// The entrance offered page 1 (rate 10); the rotation moved on, or the page
// was used up, before the click.
TEST_F(H5EntranceTest, ADoubledRewardGoesByTheRateOfThePageThatOpenedOrOfTheOfferForAFallback) {
  ASSERT_TRUE(server_.started());
  struct Row {
    const char* what;
    std::function<void()> beforeClick;
    double paid;
    std::size_t pagesOpened;
  };
  // Filled by the second row's action and null during the first, which is why its use below is
  // guarded.
  std::shared_ptr<ads_test::FakeUnit> video;
  // The offer is 0.5 from page 1 in both rows. If page 2 opens, its own rate counts: 0.5 x 3 =
  // 1.5. If no page opens, the offered page's rate stands: 0.5 x 10 = 5.
  const Row rows[] = {
      {"page 2 (rate 3) opened", [] { QOR::WaterFallH5Helper::SetSceneIndex("h5_entrance", 1); }, 1.5, 1},
      {"no page: a rewarded video instead",
       [&video] {
         UseUp(1);
         UseUp(2);
         video = ads_test::Fake("rv", 0.3);
         QOR::Ad::AddUnit(std::static_pointer_cast<QOR::iRewarVideoAd>(video));
       },
       5, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    order_ = "1,2";
    fallbackType_ = 1;
    Prepare();
    MXWebSdkSimulator::Script().doubled = true;
    ZEMORA_H5Entrance* e = Make();
    Ticks(e, 30);
    ASSERT_TRUE(Shown(e));
    // The offer is settled here, before beforeClick changes what the click will find.
    ASSERT_EQ(e->h5Url->id, 1);
    row.beforeClick();
    const double before = CurrencyManager::GetBalance(CurrencyManager::kCash);
    e->btn->onClick.Invoke();
    // Has to come after the click, which is what asks for the video.
    if (video) video->Reward();
    Settle(e);
    EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(CurrencyManager::kCash) - before, row.paid);
    EXPECT_EQ(MXWebSdkSimulator::OpenedPages().size(), row.pagesOpened);
    EXPECT_THAT(flights, ElementsAre(std::pair<int, double>{1, 0.5}));
    // The list belongs to the fixture, so it is emptied to let the next row expect exactly one
    // flight.
    flights.clear();
  }
}

TEST_F(H5EntranceTest, AClickThatOpensNothingEndsAtOnceAndTheEntranceComesBackNextCycle) {
  fallbackType_ = 2;
  Prepare();
  ZEMORA_H5Entrance* e = Make();
  Ticks(e, 30);
  ASSERT_TRUE(Shown(e));
  // Done after the entrance is shown, so the offer is already on screen when its only page stops
  // being eligible.
  UseUp(1);
  e->btn->onClick.Invoke();
  // No frame has been stepped since the click, so it must end within Invoke rather than wait for
  // an outcome.
  EXPECT_FALSE(e->pending());
  EXPECT_FALSE(Shown(e));
  EXPECT_TRUE(e->timerRunning());
  EXPECT_TRUE(log_.Contains("H5 entrance: the click opened no page and no ad"));
  // A click that opens nothing still counts towards the daily limit, here 1 of 2.
  EXPECT_EQ(zemora::LocalData::GetTodayClickCount("h5_entrance"), 1);
  QOR::ServerTimeMgr::SetServerTime("2024-03-06 09:00:00");
  Ticks(e, 5);
  EXPECT_TRUE(Shown(e)) << "a new day: the page is eligible again";
}

TEST_F(H5EntranceTest, AtTheDailyLimitItStaysHiddenWhileTheTimerTicksUntilANewDay) {
  zemora::LocalData::IncrementTodayClickCount("h5_entrance");
  zemora::LocalData::IncrementTodayClickCount("h5_entrance");
  ZEMORA_H5Entrance* e = Make();
  // Ten ticks past the first delay. Unlike the case without a page, the limit keeps the timer
  // alive, so a single tick after the date changes is enough to show the entrance.
  Ticks(e, 40);
  EXPECT_FALSE(Shown(e));
  EXPECT_TRUE(e->timerRunning());
  QOR::ServerTimeMgr::SetServerTime("2024-03-06 00:00:01");
  Ticks(e, 1);
  EXPECT_TRUE(Shown(e));
}

TEST_F(H5EntranceTest, ADoubleTapOpensOnePageAndAPageClosedUnrewardedLetsTheNextClickThrough) {
  ASSERT_TRUE(server_.started());
  ZEMORA_H5Entrance* e = Make();
  Ticks(e, 30);
  MXWebSdkSimulator::Script().outcome = engine::MXWebSdkScript::Outcome::CloseAtOnce;
  e->btn->onClick.Invoke();
  // Arrives while the first click is pending and is dropped: one page opens and one click is
  // counted.
  e->btn->onClick.Invoke();
  EXPECT_TRUE(e->pending());
  Settle(e);
  EXPECT_EQ(MXWebSdkSimulator::OpenedPages().size(), 1u);
  EXPECT_EQ(zemora::LocalData::GetTodayClickCount("h5_entrance"), 1);
  EXPECT_FALSE(e->pending());
  EXPECT_TRUE(Shown(e));  // no reward: it stays, with no timer
  EXPECT_EQ(e->timer, nullptr);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(CurrencyManager::kCash), 0);
  // The pending state was cleared by the unrewarded close, so this click opens a second page.
  ClickAndSettle(e);
  EXPECT_EQ(MXWebSdkSimulator::OpenedPages().size(), 2u);
}

TEST_F(H5EntranceTest, AShowWithoutAPageLeavesItHiddenForTheRun) {
  noPages_ = true;
  Prepare();
  ZEMORA_H5Entrance* e = Make();
  Ticks(e, 30);
  EXPECT_FALSE(Shown(e));
  // No timer is left to try again, in contrast to the daily limit, where it keeps ticking.
  EXPECT_EQ(e->timer, nullptr);
  EXPECT_EQ(QOR::TimerManager::Instance()->Count(), 0u);
}

TEST_F(H5EntranceTest, ConfigurationEdgesDisabledRefreshZeroAndAnEmptyRewardList) {
  Prepare({{"enabled", false}});
  ZEMORA_H5Entrance* off = Make();
  EXPECT_EQ(off->timer, nullptr);
  // Game time is stepped because there is no timer to tick; 61 seconds is well past the default
  // delay of 30.
  engine().StepSeconds(61);
  EXPECT_FALSE(Shown(off));

  Restart();
  Prepare({{"refreshSeconds", 0}, {"firstDelaySeconds", 1}});
  ZEMORA_H5Entrance* fast = Make();
  Ticks(fast, 1);
  EXPECT_TRUE(Shown(fast));
  // Called directly, without a click, to start the refresh cycle. A refresh of 0 then means the
  // very next tick, not the same moment.
  fast->OnReward(false);
  Ticks(fast, 1);
  EXPECT_TRUE(Shown(fast));

  Restart();
  Prepare({{"rewardId", -3}});
  Serve("h5Control", R"({"h5Reward":[],"entrance":{"enabled":true,"firstDelaySeconds":1,"dailyLimit":5}})");
  zemora::H5ControlConfig::LoadH5ControlConfig();
  ZEMORA_H5Entrance* none = Make();
  // An enabled entrance with an empty reward list has nothing to offer: the reward is 0 and no
  // timer is started.
  EXPECT_EQ(none->reward, 0);
  EXPECT_EQ(none->timer, nullptr);
}

TEST_F(H5EntranceTest, TheGuideShowsOnTheFirstAppearanceOfAnInstallOnly) {
  ZEMORA_H5Entrance* e = Make();
  Ticks(e, 30);
  EXPECT_TRUE(e->GameObj_Guide->activeSelf());
  Restart();
  Prepare();
  // This is a new object after a restart, so knowing that the guide was already shown must come
  // from saved data.
  ZEMORA_H5Entrance* again = Make();
  Ticks(again, 30);
  EXPECT_TRUE(Shown(again));
  EXPECT_FALSE(again->GameObj_Guide->activeSelf());
}

TEST_F(H5EntranceTest, TheRealTimerTicksOnGameTimeAndStopsWithTheEntrance) {
  Prepare({{"firstDelaySeconds", 2}});
  ZEMORA_H5Entrance* e = Make();
  // The delay is 2 seconds; the extra 0.2 leaves room for the second tick to fall.
  engine().StepSeconds(2.2f);
  EXPECT_TRUE(Shown(e));
  EXPECT_EQ(e->timer, nullptr);
  e->OnReward(false);
  EXPECT_EQ(QOR::TimerManager::Instance()->Count(), 1u);
  // Destroyed while the refresh timer runs. The entrance must take the timer with it, or the next
  // tick would reach an object that is gone.
  engine::Destroy(e->gameObject());
  engine().StepFrames(1);
  EXPECT_EQ(QOR::TimerManager::Instance()->Count(), 0u);
}

TEST_F(H5EntranceTest, ARewardArrivingAfterTheEntranceIsGoneDoesNothing) {
  ASSERT_TRUE(server_.started());
  ZEMORA_H5Entrance* e = Make();
  Ticks(e, 30);
  e->btn->onClick.Invoke();
  // Destroyed with the page still pending. The pumping and the extra frames let the outcome
  // arrive, and the opened page checked below shows that there was one to ignore.
  engine::Destroy(e->gameObject());
  ASSERT_TRUE(engine::testing::PumpUntilIdle(engine()));
  engine().StepFrames(3);
  EXPECT_EQ(MXWebSdkSimulator::OpenedPages().size(), 1u);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(CurrencyManager::kCash), 0);
  EXPECT_TRUE(flights.empty());
}

}  // namespace

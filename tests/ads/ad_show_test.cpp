/*
 * Checks which unit a show call of Ad picks, when another format stands in, and which callbacks,
 * counters and events follow. A test registers fakes with fixed prices, calls a static show
 * method, then plays the network's part by calling Fail, Reward or Hide on the fake that was
 * shown. Units, current slots and counters are static state, so a loop that registers units calls
 * Start() before each row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "ads/Ad.h"
#include "ads/AdCounters.h"
#include "ads/AdText.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/vendor/AttributionSdk.h"
#include "sdk/ServerTimeMgr.h"
#include "tests/ads/AdTestSupport.h"
#include "tests/ads/FakeUnits.h"

namespace {

using ads_test::Fake;
using ads_test::FakeUnit;
using QOR::Ad;
using QOR::AdCounters;
using ::testing::ElementsAre;

// Format picks the AddUnit overload and so the list that the fake joins. The returned pointer
// shares the registered object, so a test can drive it and read its counts later.
template <class Format>
std::shared_ptr<FakeUnit> Add(const std::string& id, double price, const std::string& network = "FakeNet") {
  auto unit = Fake(id, price, network);
  Ad::AddUnit(std::static_pointer_cast<Format>(unit));
  return unit;
}

class AdShowTest : public ads_test::AdTest {
 protected:
  AdShowTest() { QOR::ServerTimeMgr::SetServerTime("2024-03-05 10:00:00"); }

  // The bidding events: label and the auction record.
  std::vector<std::pair<std::string, QOR::Json>> Auctions() {
    std::vector<std::pair<std::string, QOR::Json>> out;
    for (const auto& e : Events(std::string(Ad::kBiddingEvent))) {
      out.emplace_back(e.info["label"].get<std::string>(), QOR::Json::parse(e.info["record"].get<std::string>()));
    }
    return out;
  }

  std::vector<std::string> ran;
  Ad::Callback Note(const std::string& what) {
    return [this, what] { ran.push_back(what); };
  }
};

// Only prices above 0 count as bids, and a later unit must beat the best so far. {0.5, 0.7, 0.7}
// gives index 1 with 3 bids, as the second 0.7 is no higher; {-1, 0} has no bid, so the first unit
// is shown although 0 is the larger number.
TEST_F(AdShowTest, EachFormatChoosesTheStrictlyHighestPriceAndReportsRealBids) {
  struct Row {
    std::vector<double> prices;
    std::size_t winner;
    std::size_t bids;
  } rows[] = {{{0.5, 0.7, 0.7}, 1, 3}, {{-1, 0}, 0, 0}, {{0, 0.2, -1, 0.1}, 1, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.prices.size());
    Start();
    std::vector<std::shared_ptr<FakeUnit>> units;
    for (std::size_t i = 0; i < row.prices.size(); ++i) {
      units.push_back(Add<QOR::iInterstitialAd>("u" + std::to_string(i), row.prices[i]));
    }
    Ad::ShowInterstitial("Home", nullptr, nullptr);
    for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i]->shows, i == row.winner ? 1 : 0);
    EXPECT_EQ(Ad::Interstitial(), static_cast<QOR::iInterstitialAd*>(units[row.winner].get()));
    auto auctions = Auctions();
    ASSERT_EQ(auctions.size(), 1u);
    EXPECT_EQ(auctions[0].first, Ad::kInterstitialReport);
    EXPECT_EQ(auctions[0].second["label"], Ad::kInterstitialChoice);
    EXPECT_EQ(auctions[0].second["scene"], "Home");
    EXPECT_EQ(auctions[0].second["showCode"], Ad::code());
    EXPECT_EQ(auctions[0].second["bids"].size(), row.bids);
  }
  EXPECT_EQ(Ad::code().size(), 36u);
}

// With one unit there is no auction: the show goes straight to it, its price is not read, and the
// slot that an auction would set stays null.
TEST_F(AdShowTest, ASingleUnitIsTakenWithoutAPriceAnEventOrASlotChange) {
  auto only = Add<QOR::iRewarVideoAd>("only", 0.3);
  Ad::ShowVideo("Home", nullptr, nullptr);
  EXPECT_EQ(only->shows, 1);
  EXPECT_EQ(only->priceAsks, 0);
  EXPECT_TRUE(Auctions().empty());
  EXPECT_EQ(Ad::RewardVideo(), nullptr);  // nothing made it current
}

// The check runs an auction and moves the slot as a show does, but the answer is the winner's
// readiness: b wins with 0.2 over 0.1, is not ready, and the result is false. No show code is
// drawn for a mere question.
TEST_F(AdShowTest, AvailabilityAsksWithoutASceneAndLeavesTheShowCode) {
  auto a = Add<QOR::iRewarVideoAd>("a", 0.1);
  auto b = Add<QOR::iRewarVideoAd>("b", 0.2);
  b->ready = false;
  EXPECT_FALSE(Ad::IsVideoAvailable());
  EXPECT_EQ(Ad::RewardVideo(), static_cast<QOR::iRewarVideoAd*>(b.get()));
  EXPECT_THAT(a->askedScenes, ElementsAre(""));
  auto auctions = Auctions();
  ASSERT_EQ(auctions.size(), 1u);
  EXPECT_EQ(auctions[0].second["scene"], "");
  EXPECT_EQ(Ad::code(), "");
  EXPECT_FALSE(Ad::IsInterstitialAvailable());
}

TEST_F(AdShowTest, AFailedRewardedShowFallsBackToTheBestInterstitialOnlyBeforeAReward) {
  // The act function plays network events on the rewarded fake, and ran is what the caller has
  // heard by then. It is empty in the first row because the fail is held back while the
  // interstitial takes over.
  struct Row {
    const char* name;
    bool withInterstitial;
    void (*act)(FakeUnit& rewarded);
    std::vector<std::string> ran;
    bool interstitialShown;
  } rows[] = {
      {"fail before reward", true, [](FakeUnit& r) { r.Fail(); }, {}, true},
      {"closed without reward", true, [](FakeUnit& r) { r.Fail(std::string(QOR::kNotRewarded)); }, {"fail"}, false},
      {"closed without reward, the reward later",
       true,
       [](FakeUnit& r) {
         // An unrewarded close is reported as a fail but leaves the reward open: the first late
         // Reward is still paid, and the repeats of both events are dropped.
         r.Fail(std::string(QOR::kNotRewarded));
         r.Reward();
         r.Reward();
         r.Fail(std::string(QOR::kNotRewarded));
       },
       {"fail", "reward"},
       false},
      {"fail after reward",
       true,
       [](FakeUnit& r) {
         r.Reward();
         r.Fail();
       },
       {"reward"},
       false},
      {"reward twice",
       true,
       [](FakeUnit& r) {
         r.Reward();
         r.Reward();
       },
       {"reward"},
       false},
      {"no interstitial", false, [](FakeUnit& r) { r.Fail(); }, {"fail"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Start();
    ran.clear();
    auto rewarded = Add<QOR::iRewarVideoAd>("rv", 0.3);
    std::shared_ptr<FakeUnit> inter;
    if (row.withInterstitial) {
      inter = Add<QOR::iInterstitialAd>("in1", 0.1);
      Add<QOR::iInterstitialAd>("in2", 0.2);
    }
    Ad::ShowVideo("Home", Note("reward"), Note("fail"));
    EXPECT_EQ(rewarded->shownScene, "Home");
    row.act(*rewarded);
    EXPECT_EQ(ran, row.ran);
    auto best = row.withInterstitial ? std::static_pointer_cast<FakeUnit>(Ad::interstitialUnits()[1]) : nullptr;
    EXPECT_EQ(best && best->shows == 1, row.interstitialShown);
    if (row.interstitialShown) {
      EXPECT_EQ(best->shownScene, "Home_fallback");
      // For the caller the fallback still stands for the video, so closing the interstitial pays
      // the reward. A fail of the interstitial goes to the caller's fail callback.
      best->Hide();
      EXPECT_THAT(ran, ElementsAre("reward"));
      best->Fail();
      EXPECT_THAT(ran, ElementsAre("reward", "fail"));
    }
  }
}

// Beside a rewarded unit, an interstitial needs at least the same price and a count below its cap;
// caps holds the interstitial's cap first, then the app-open's. At 0.4 against 0.4 the
// interstitial plays, while 0.9 with cap 0 loses to 0.4. With no rewarded unit the interstitial
// plays even at price 0 and cap 0, and the count still rises to 1.
TEST_F(AdShowTest, VideoBiddingLetsASubstituteThatPaysMoreStandIn) {
  struct Row {
    const char* name;
    double r, i, o;  // below -1.5: no such unit
    QOR::TypeBidding caps;
    const char* shown;  // "r", "i", "o"
    int insSubs, openSubs;
  } rows[] = {
      {"interstitial at the rewarded price", 0.4, 0.4, -2, {1, 0}, "i", 1, 0},
      {"rewarded pays more", 0.5, 0.4, 0.45, {1, 1}, "r", 0, 0},
      {"substitute over its cap", 0.4, 0.9, -2, {0, 0}, "r", 0, 0},
      {"tie between substitutes goes to app-open", 0.3, 0.6, 0.6, {1, 1}, "o", 0, 1},
      {"no rewarded, interstitial at 0, cap 0", -2, 0, -2, {0, 0}, "i", 1, 0},
      {"throttled rewarded, capped app-open: never the app-open", -1, 0, 0.5, {0, 0}, "r", 0, 0},
      {"throttled rewarded, allowed substitutes priced", -1, 0.5, 0.5, {1, 1}, "o", 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The first row leaves the interstitial count at 1 and the next expects 0, so the stored
    // counters must start afresh too.
    Start();
    ran.clear();
    Ad::SetBiddingSwitch(row.caps);
    std::shared_ptr<FakeUnit> r, i, o;
    if (row.r > -1.5) r = Add<QOR::iRewarVideoAd>("rv", row.r);
    if (row.i > -1.5) i = Add<QOR::iInterstitialAd>("in", row.i);
    if (row.o > -1.5) o = Add<QOR::iOpenAd>("op", row.o);
    Ad::ShowVideoBidding("Wheel", Note("reward"), Note("fail"));
    std::string shown = r && r->shows ? "r" : i && i->shows ? "i" : o && o->shows ? "o" : "";
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(AdCounters::GetInterstitialSubstituteCount(), row.insSubs);
    EXPECT_EQ(AdCounters::GetOpenAdSubstituteCount(), row.openSubs);
    if (shown == "i") {
      EXPECT_EQ(i->shownScene, "Wheel_ins_sub");
      i->Hide();
      EXPECT_THAT(ran, ElementsAre("reward"));
    }
    if (shown == "o") {
      EXPECT_EQ(o->shownScene, "Wheel_open_sub");
    }
  }
}

TEST_F(AdShowTest, InterstitialBiddingAndThePlainShows) {
  Ad::SetBiddingSwitch({0, 1});
  auto i = Add<QOR::iInterstitialAd>("in", 0.2);
  auto o = Add<QOR::iOpenAd>("op", 0.3);
  Ad::ShowInterstitialBidding("Home", Note("hide"), Note("fail"));
  EXPECT_EQ(o->shownScene, "Home_open_sub");
  o->Hide();
  EXPECT_EQ(AdCounters::GetOpenAdSubstituteCount(), 1);
  auto auctions = Auctions();
  ASSERT_FALSE(auctions.empty());
  // The auction across formats is the last one recorded, so back() is read and the number of
  // earlier ones is left open.
  EXPECT_EQ(auctions.back().first, Ad::kInterstitialCrossLabel);
  EXPECT_EQ(
      auctions.back().second["bids"].dump(),
      R"([{"bidderName":"FakeNet","price":0.2,"label":"bid"},{"bidderName":"FakeNet","price":0.3,"label":"bid"}])");
  // The cap is used up: the interstitial shows.
  Ad::ShowInterstitialBidding("Home", Note("hide"), Note("fail"));
  EXPECT_EQ(i->shownScene, "Home");
  i->Fail();
  Ad::ShowOpenAd("Start", Note("hide"), Note("fail"));
  EXPECT_EQ(o->shownScene, "Start");
  o->Hide();
  EXPECT_THAT(ran, ElementsAre("hide", "fail", "hide"));
}

// The entries hold the platform's default date-and-time text of the day;
// those written as "yyyy-MM-dd" still read as their day.
TEST_F(AdShowTest, SubstitutionCountersRestartEachDayAndReadBadTextAsZero) {
  const std::string today = "03/05/2024 00:00:00";
  struct Row {
    const char* stored;
    int count;
  } rows[] = {
      {"03/05/2024 00:00:00|4", 4}, {"2024-03-05|4", 4}, {"03/04/2024 00:00:00|5", 0},
      {"2024-03-04|5", 0},          {"2024-03-05", 0},   {"2024-03-05|x", 0},
      {"03/05/2024 00:00:00|", 0},  {"garbage", 0},
  };
  for (const auto& [key, read, raise] : {
           std::tuple{AdCounters::kInterstitialSubstituteKey, &AdCounters::GetInterstitialSubstituteCount,
                      &AdCounters::RaiseInterstitialSubstituteCount},
           std::tuple{AdCounters::kOpenAdSubstituteKey, &AdCounters::GetOpenAdSubstituteCount,
                      &AdCounters::RaiseOpenAdSubstituteCount},
       }) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(key) + " " + row.stored);
      engine::PlayerPrefs::SetString(std::string(key), row.stored);
      EXPECT_EQ(read(), row.count);
      if (row.count == 0) {
        // Reading also writes: an entry of another day, or one without a usable number, is
        // replaced by today's with 0.
        EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(key)), today + "|0");
      }
      // The read may have rewritten the entry, so the raw text is put back for raise() to meet it
      // by itself. From "2024-03-05|4" it must write 5 under the platform's date format.
      engine::PlayerPrefs::SetString(std::string(key), row.stored);
      raise();
      EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(key)), today + "|" + std::to_string(row.count + 1));
    }
  }
  // The last row left a count of 1 for 5 March, so a raise one second into the next day must give
  // 1 again; without the daily restart it would give 2.
  QOR::ServerTimeMgr::SetServerTime("2024-03-06 00:00:01");
  AdCounters::RaiseInterstitialSubstituteCount();
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(AdCounters::kInterstitialSubstituteKey)),
            "03/06/2024 00:00:00|1");
}

// A rewarded impression counts both in the total and among the rewarded ones, and the total is
// reported first. The new count is part of the event name, so the second, plain impression sends
// only ad_show_2.
TEST_F(AdShowTest, ImpressionCountersReportTheirNewCount) {
  AdCounters::CountImpression(true);
  AdCounters::CountImpression(false);
  EXPECT_EQ(AdCounters::ShowCount(), 2);
  EXPECT_EQ(AdCounters::RewardShowCount(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Ad_DailyShowCount_3"), 2);
  EXPECT_THAT(engine::AttributionSdk::Recorder().Texts(),
              ElementsAre(R"(sendEvent(ad_show_1, {"ad_type":"all","count":"1"}))",
                          R"(sendEvent(ad_reward_show_1, {"ad_type":"reward","count":"1"}))",
                          R"(sendEvent(ad_show_2, {"ad_type":"all","count":"2"}))"));
}

TEST_F(AdShowTest, InTheEditorEveryShowSucceedsWithoutAskingAUnit) {
  platform_ = engine::RuntimePlatform::Editor;
  Start();
  auto r = Add<QOR::iRewarVideoAd>("rv", 0.3);
  // On a device a second rewarded unit would lead to an auction, so the zero price count below
  // shows that the editor path ends before a unit is chosen.
  Add<QOR::iRewarVideoAd>("rv2", 0.3);
  Ad::ShowVideo("Home", Note("reward"), Note("fail"));
  Ad::ShowVideoBidding("Home", Note("reward"), Note("fail"));
  Ad::ShowInterstitial("Home", Note("hide"), Note("fail"));
  Ad::ShowInterstitialBidding("Home", Note("hide"), Note("fail"));
  Ad::ShowOpenAd("Home", Note("hide"), Note("fail"));
  EXPECT_THAT(ran, ElementsAre("reward", "reward", "hide", "hide", "hide"));
  EXPECT_EQ(r->priceAsks + r->shows, 0);
  EXPECT_EQ(Ad::code(), "");
}

}  // namespace

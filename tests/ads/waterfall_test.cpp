/*
 * Checks how a page is picked for a scene, how its opens are counted and capped, and which ad
 * stands in when no page can open. The first tests call the helper directly with a configuration
 * built from JSON, seeding and reading PlayerPrefs, where the rotation and the counts are kept.
 * The later ones serve a configuration, register fake ad units and go through the manager; its
 * callbacks append words to a list that is then compared in order. Positions and daily counts are
 * saved with a date, so results depend on the current server day.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "ads/Ad.h"
#include "ads/h5/WaterFallH5Helper.h"
#include "ads/h5/WaterfallH5Manager.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/ads/FakeUnits.h"
#include "tests/ads/H5TestSupport.h"

namespace {

using ads_test::H5Page;
using ads_test::H5Scene;
using QOR::Json;
using QOR::WaterfallH5Config;
using QOR::WaterFallH5Helper;
using QOR::WaterfallH5Manager;
using ::testing::ElementsAre;

WaterfallH5Config Config(std::vector<Json> pages, std::vector<Json> scenes) {
  return Json{{"UrlConfigs", pages}, {"TxtConfigs", Json::array()}, {"Scenes", scenes}}.get<WaterfallH5Config>();
}

// The ids picked by successive shows (0 for none).
std::vector<int> Picks(const WaterfallH5Config& config, const std::string& scene, int times) {
  std::vector<int> out;
  for (int i = 0; i < times; ++i) {
    // False asks for a real show, which moves the saved position on, so each call continues where
    // the last one stopped. Null means that no page could open.
    const QOR::H5UrlConfig* page = WaterFallH5Helper::PickUrl(config, scene, false);
    out.push_back(page ? page->id : 0);
  }
  return out;
}

class WaterfallTest : public ads_test::H5Test {};

// The number after the bar is the position to try next, not the one shown last. From 1 in 3,5,7
// the picks are 5 (leaving 2), 7 (back to 0) and 3 (leaving 1), hence savedAfter 1.
TEST_F(WaterfallTest, TheRotationResumesAfterTheSavedPositionSkipsWhatCannotOpenAndWraps) {
  const Json blocked = {{"activityTimes", {{{"country", ""}, {"maxDailyOpens", 0}, {"maxTotalOpens", -1}}}}};
  // With 5 blocked, the walk from position 1 passes over it to 7, wraps to 3, then passes over 5
  // again. A position past the end restarts at 0 and is not reduced by remainder: 5 modulo 3 is 2,
  // which would give 7, but 3 is expected.
  struct Row {
    const char* what;
    std::string order;
    std::string saved;  // "" for none
    std::set<int> ineligible;
    std::vector<int> picks;
    int savedAfter;
  } rows[] = {
      {"saved 1 today", "3,5,7", "2024-03-05|1", {}, {5, 7, 3}, 1},
      {"5 cannot open", "3,5,7", "2024-03-05|1", {5}, {7, 3, 7}, 0},
      {"saved past the end", "3,5,7", "2024-03-05|5", {}, {3}, 1},
      {"saved yesterday", "3,5,7", "2024-03-04|2", {}, {3}, 1},
      {"unknown ids", " 9 , 5,x,,7", "", {}, {5, 7, 5}, 2},
      {"nothing opens", "3,5", "2024-03-05|1", {3, 5}, {0}, 1},
      {"unparsable saved", "3,5,7", "2024-03-05|one", {}, {3}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Start();
    Prepare();
    std::vector<Json> pages;
    for (int id : {3, 5, 7}) pages.push_back(H5Page(id, row.ineligible.count(id) ? blocked : Json::object()));
    const WaterfallH5Config config = Config(pages, {H5Scene("s", row.order)});
    if (!row.saved.empty()) engine::PlayerPrefs::SetString("s_H5SceneIndex", row.saved);
    // In the row with unknown ids, 9 keeps its place in the list though no page has it: 5 sits at
    // position 1, so picking it last leaves 2. Had 9 been dropped, the position left would be 1.
    EXPECT_EQ(Picks(config, "s", static_cast<int>(row.picks.size())), row.picks);
    // When nothing opens, the position stays at 1, so a show that finds no page does not move the
    // rotation.
    EXPECT_EQ(WaterFallH5Helper::GetSceneIndex("s"), row.savedAfter);
  }
}

TEST_F(WaterfallTest, PeekingShowsTheNextPageAndChangesNoStoredValue) {
  const WaterfallH5Config config = Config({H5Page(3), H5Page(5)}, {H5Scene("s", "3,5")});
  engine::PlayerPrefs::SetString("s_H5SceneIndex", "2024-03-05|1");
  engine::PlayerPrefs::SetString("5_H5DailyOpen", "2024-03-05|2");
  auto stored = [] {
    return std::vector<std::string>{engine::PlayerPrefs::GetString("s_H5SceneIndex"),
                                    engine::PlayerPrefs::GetString("5_H5DailyOpen"),
                                    std::to_string(engine::PlayerPrefs::GetInt("5_H5TotalOpen"))};
  };
  const auto before = stored();
  const QOR::H5UrlConfig* peeked = WaterFallH5Helper::PickUrl(config, "s", true);
  ASSERT_NE(peeked, nullptr);
  EXPECT_EQ(peeked->id, 5);
  // Compares addresses, so both peeks must return the very same entry, not an equal copy.
  EXPECT_EQ(WaterFallH5Helper::PickUrl(config, "s", true), peeked);
  EXPECT_EQ(stored(), before);
  // The real show comes last because it moves the position; it must give the page that the peek
  // announced.
  EXPECT_EQ(WaterFallH5Helper::PickUrl(config, "s", false), peeked);
}

TEST_F(WaterfallTest, DailyCountsRestartOnANewServerDayWhileTotalsKeepCountingAndCapsBlock) {
  const Json caps = {{"activityTimes", {{{"country", ""}, {"maxDailyOpens", 2}, {"maxTotalOpens", 3}}}}};
  const WaterfallH5Config config = Config({H5Page(4, caps)}, {H5Scene("s", "4")});
  const QOR::H5UrlConfig& page = config.UrlConfigs[0];
  // Two opens use up the daily cap of 2 while the total stands at 2 of 3. A count equal to its cap
  // already blocks.
  for (int i = 0; i < 2; ++i) {
    WaterFallH5Helper::IncrementDailyOpenCount(4);
    WaterFallH5Helper::IncrementTotalOpenCount(4);
  }
  EXPECT_EQ(WaterFallH5Helper::GetDailyOpenCount(4), 2);
  EXPECT_FALSE(WaterFallH5Helper::IsUrlEligible(page));

  // The daily count belongs to the date it was saved under, so on the next day it reads as 0. The
  // total has no date and stays at 2, one below its cap.
  QOR::ServerTimeMgr::SetServerTime("2024-03-06 00:00:05");
  EXPECT_EQ(WaterFallH5Helper::GetDailyOpenCount(4), 0);
  EXPECT_EQ(WaterFallH5Helper::GetTotalOpenCount(4), 2);
  EXPECT_TRUE(WaterFallH5Helper::IsUrlEligible(page));
  WaterFallH5Helper::IncrementDailyOpenCount(4);
  WaterFallH5Helper::IncrementTotalOpenCount(4);
  EXPECT_EQ(WaterFallH5Helper::GetDailyOpenCount(4), 1);
  EXPECT_FALSE(WaterFallH5Helper::IsUrlEligible(page));  // 3 in total

  engine::PlayerPrefs::SetString("4_H5DailyOpen", "garbage");
  EXPECT_EQ(WaterFallH5Helper::GetDailyOpenCount(4), 0);
}

TEST_F(WaterfallTest, EligibilityFollowsTheAdvertisingIdAndTheFirstLimitOfTheUsersCountry) {
  auto limit = [](const char* country, int daily) {
    return Json{{"country", country}, {"maxDailyOpens", daily}, {"maxTotalOpens", -1}};
  };
  // Limits are searched in list order and the first one whose country fits is final: for US the 0
  // wins, though the entry after it would allow the page. An empty list, or one where no country
  // fits, keeps the page closed.
  struct Row {
    const char* what;
    Json page;
    std::string gaid;
    std::string country;
    bool eligible;
  } rows[] = {
      {"no id, page needs one", {{"closeWithoutGAID", true}}, "", "BR", false},
      {"an id, page needs one", {{"closeWithoutGAID", true}}, "ga", "BR", true},
      {"no id, page does not care", {{"closeWithoutGAID", false}}, "", "BR", true},
      {"no limits at all", {{"activityTimes", Json::array()}}, "ga", "BR", false},
      {"first match decides", {{"activityTimes", {limit("US", 0), limit("", -1)}}}, "ga", "US", false},
      {"later entry for others", {{"activityTimes", {limit("US", 0), limit("", -1)}}}, "ga", "BR", true},
      {"country ignores case", {{"activityTimes", {limit("br", -1)}}}, "ga", "BR", true},
      {"no country matches", {{"activityTimes", {limit("US", -1)}}}, "ga", "BR", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    gaid_ = row.gaid;
    user_->Country = row.country;
    EXPECT_EQ(WaterFallH5Helper::IsUrlEligible(H5Page(1, row.page).get<QOR::H5UrlConfig>()), row.eligible);
  }
}

TEST_F(WaterfallTest, TheCountryOrderIsChosenIgnoringCaseWithoutTrimming) {
  // The first entry has a space after its comma, so it lists " br" and not "br". That is why us
  // gets order 1 while br goes on to the second entry.
  const QOR::UrlsOrderConfig orders[] = {Json{{"Countries", "us, br"}, {"Order", "1"}},
                                         Json{{"Countries", "US,BR"}, {"Order", "2"}},
                                         Json{{"Countries", ""}, {"Order", "3"}}};
  const std::vector<QOR::UrlsOrderConfig> list(std::begin(orders), std::end(orders));
  EXPECT_EQ(WaterFallH5Helper::FindOrderForCountry(list, "us")->Order, std::vector<int>{1});
  EXPECT_EQ(WaterFallH5Helper::FindOrderForCountry(list, "br")->Order, std::vector<int>{2});
  EXPECT_EQ(WaterFallH5Helper::FindOrderForCountry(list, "ID")->Order, std::vector<int>{3});
  EXPECT_EQ(WaterFallH5Helper::FindOrderForCountry({orders[0]}, "ID"), nullptr);
}

TEST_F(WaterfallTest, TextsAreChosenByLanguageThenCountryThenTheFirstSet) {
  auto set = [](const char* code) {
    QOR::H5TxtConfig t;
    t.code = code;
    return t;
  };
  // Language is tried over the whole list before country: es with BR takes the second set, though
  // BR is named in the third. Case matters here, unlike in the country order, so PT and br both
  // end at the first set.
  const std::vector<QOR::H5TxtConfig> sets = {set("en"), set("pt,es"), set("ID,BR")};
  struct Row {
    std::string language, country, code;
  } rows[] = {
      {"pt", "US", "pt,es"}, {"es", "BR", "pt,es"}, {"fr", "BR", "ID,BR"}, {"PT", "US", "en"}, {"fr", "br", "en"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language + "/" + row.country);
    EXPECT_EQ(WaterFallH5Helper::SelectTexts(sets, row.language, row.country).code, row.code);
  }
  EXPECT_EQ(WaterFallH5Helper::SelectTexts({}, "pt", "BR").code, "");
}

TEST_F(WaterfallTest, SceneShowCountsSurviveAsJsonAndUnreadableOnesReadAsNone) {
  WaterFallH5Helper::IncrementSceneShowCount("a\"b");
  WaterFallH5Helper::IncrementSceneShowCount("a\"b");
  WaterFallH5Helper::IncrementSceneShowCount("c");
  EXPECT_EQ(WaterFallH5Helper::GetSceneShowCount("a\"b"), 2);
  EXPECT_EQ(Json::parse(engine::PlayerPrefs::GetString("H5SceneShowCounts")), (Json{{"a\"b", 2}, {"c", 1}}));
  // Three kinds of bad text: not JSON, JSON that is no object, and an object whose count is no
  // number. Each must read as 0 without throwing.
  for (const char* stored : {"{", "[1]", "{\"c\":\"x\"}"}) {
    engine::PlayerPrefs::SetString("H5SceneShowCounts", stored);
    EXPECT_EQ(WaterFallH5Helper::GetSceneShowCount("c"), 0) << stored;
  }
}

// The manager over a served configuration and fake ad units.
class WaterfallShowTest : public ads_test::H5Test {
 protected:
  void Serve(std::vector<Json> scenes, std::vector<Json> pages = {}) {
    ServeWaterfall({{"UrlConfigs", pages}, {"TxtConfigs", Json::array()}, {"Scenes", scenes}});
  }
  void AddUnits() {
    video = ads_test::Fake("rv", 0.3);
    inter = ads_test::Fake("in", 0.3);
    QOR::Ad::AddUnit(std::static_pointer_cast<QOR::iRewarVideoAd>(video));
    QOR::Ad::AddUnit(std::static_pointer_cast<QOR::iInterstitialAd>(inter));
  }
  void Show(const std::string& scene, bool withClose = true) {
    result = WaterfallH5Manager::GetWaterfallInstance().ShowH5Page(
        scene, 0.5f, withClose ? std::function<void()>([this] { ran.push_back("close"); }) : nullptr,
        [this](bool isDouble) { ran.push_back(isDouble ? "reward double" : "reward"); });
  }

  std::shared_ptr<ads_test::FakeUnit> video, inter;
  std::vector<std::string> ran;
  QOR::H5ShowResult result;
};

TEST_F(WaterfallShowTest, WithoutAnEligiblePageTheSceneFallsBackAsConfigured) {
  struct Row {
    const char* what;
    const char* scene;
    bool videoShown, interShown;
    bool hide;  // answer the shown ad with hide (reward) or fail
    std::vector<std::string> ran;
  } rows[] = {
      {"video", "video", true, false, true, {"reward double"}},
      {"interstitial watched", "inter", false, true, true, {"reward double"}},
      {"interstitial failed", "inter", false, true, false, {"close"}},
      {"not configured", "elsewhere", false, true, true, {"reward double"}},
      {"no fallback", "none", false, false, true, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Start();
    Prepare();
    Serve({H5Scene("video", "", 1), H5Scene("inter", "", 0), H5Scene("none", "", 2)});
    AddUnits();
    ran.clear();
    Show(row.scene);
    EXPECT_EQ(video->shows, row.videoShown ? 1 : 0);
    EXPECT_EQ(inter->shows, row.interShown ? 1 : 0);
    EXPECT_EQ(result.page, nullptr);
    EXPECT_EQ(result.answers(), row.videoShown || row.interShown) << "the caller hears whether a callback comes";
    // The ad is answered after the show has returned. A rewarded video or a hidden interstitial
    // pays doubled; a failed interstitial runs close and pays nothing.
    if (row.videoShown) video->Reward();
    if (row.interShown) row.hide ? inter->Hide() : inter->Fail();
    EXPECT_EQ(ran, row.ran);
  }
}

TEST_F(WaterfallShowTest, AFailedFallbackWithoutACloseCallbackRunsNothing) {
  Serve({H5Scene("inter", "", 0)});
  AddUnits();
  Show("inter", false);
  // Calling an empty std::function throws, so the absent callback has to be noticed before the
  // call.
  inter->Fail();
  EXPECT_TRUE(ran.empty());
}

TEST_F(WaterfallShowTest, AManagerNotInitialisedShowsNothingAndCallsNothingBack) {
  Serve({H5Scene("inter", "", 0)});
  AddUnits();
  // A separate object, not the shared instance. Scene and ad unit are ready, so the refusal can
  // come only from the manager's own state.
  WaterfallH5Manager manager;
  result = manager.ShowH5Page(
      "inter", 1, [this] { ran.push_back("close"); }, [this](bool) { ran.push_back("reward"); });
  EXPECT_FALSE(result.answers());
  EXPECT_EQ(inter->shows, 0);
  EXPECT_TRUE(ran.empty());
}

TEST_F(WaterfallShowTest, AMissingOrMalformedConfigurationReadsAsNoPagesAndFallsBack) {
  for (const char* text : {"", "{not json", "[1,2]", R"({"UrlConfigs":"x","Scenes":7})"}) {
    SCOPED_TRACE(text);
    Start();
    Prepare();
    QOR::NetConfigMgr::loaded() = true;
    if (*text) QOR::NetConfigMgr::modules()["h5Control"] = text;
    AddUnits();
    ran.clear();
    WaterfallH5Manager& manager = WaterfallH5Manager::GetWaterfallInstance();
    // Bad input still leaves the manager initialised; otherwise the show below would be refused,
    // as in the test before, and no ad would stand in.
    EXPECT_TRUE(manager.IsInitialized);
    EXPECT_TRUE(manager.Config.UrlConfigs.empty());
    EXPECT_EQ(manager.PeekUrl("h5_entrance"), nullptr);
    Show("h5_entrance");
    EXPECT_EQ(inter->shows, 1);
  }
}

TEST_F(WaterfallShowTest, InTheEditorAPageCountsAsOpenedAndPaysDoubledAtOnce) {
  platform_ = engine::RuntimePlatform::Editor;
  Start();
  Prepare();
  Serve({H5Scene("s", "6")}, {H5Page(6)});
  Show("s");
  ASSERT_NE(result.page, nullptr);
  EXPECT_EQ(result.page->id, 6);
  // No ad unit is registered and nothing is answered, so the reward has to come from within the
  // show call itself.
  EXPECT_THAT(ran, ElementsAre("reward double"));
  EXPECT_EQ(WaterFallH5Helper::GetDailyOpenCount(6), 1);
  EXPECT_EQ(WaterFallH5Helper::GetTotalOpenCount(6), 1);
  EXPECT_EQ(WaterFallH5Helper::GetSceneShowCount("s"), 0);
  EXPECT_EQ(WaterFallH5Helper::GetH5AdCount(), 0);
}

}  // namespace

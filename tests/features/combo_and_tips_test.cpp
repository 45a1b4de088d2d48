/*
 * Sends ended merge chains to a combo banner and checks the tip it shows, the popup it queues and
 * the cooldown between popups, then checks how a cash tip rises, fades and is kept on the screen.
 * Banner, game scene and tips are built from small JSON templates, so no board is played. The game
 * scene's isComboShow flag links banner and popup: a popup is queued only while it is true, and it
 * is false from the popup's opening until the cooldown has run out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/framework/EventCenter.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "features/rewards/ZEMORA_CashTips.h"
#include "features/rewards/ZEMORA_CollectRewardView.h"
#include "features/rewards/ZEMORA_ComboShow.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"
#include "tests/features/FeatureTestSupport.h"

namespace {

using nlohmann::json;
using zemora::CurrencyManager;
using zemora::ZEMORA_ComboShow;

// A banner with five tips, over a game scene, with the combo popup's
// template on the reward root; thresholds [(100, 3), (-1, 5)], cooldown 10 s.
class ComboShowTest : public feature_test::FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    // The -1 row covers balances that no other row covers. A balance of 50 needs a chain of 3; 100
    // is no longer below the first threshold, so it needs 5, as 150 does.
    reward()["comboReward"]["comboThresholds"] =
        json::array({{{"cashThreshold", 100}, {"minCombo", 3}}, {{"cashThreshold", -1}, {"minCombo", 5}}});
    reward()["comboReward"]["cooldown"] = 10;
    // Comes after the edits above, which have no effect until the modules are served and loaded.
    LoadConfigs();
    InstallViews({"CollectComboView"});
    json banner = {{"name", "ComboShow_Combo"},
                   {"components",
                    {{{"type", "ZEMORA_ComboShow"}, {"Tips", {"Tip_2", "Tip_3", "Tip_4", "Tip_5", "Tip_6"}}},
                     {{"type", "Animator"}, {"clips", {{{"trigger", "Show"}, {"duration", 1}}}}}}},
                   {"children", json::array()}};
    // All tips start inactive. Tip_2 has index 0, so a chain of n shows index n - 2, at most 4: 3
    // gives 1, while 6 and 9 both give 4.
    for (int n = 2; n <= 6; ++n)
      banner["children"].push_back({{"name", "Tip_" + std::to_string(n)}, {"active", false}});
    engine::GameObject* made = engine::Instantiate(*engine::Template::FromJson("ComboShow", banner));
    combo = made->GetComponent<ZEMORA_ComboShow>();
    scene = engine::Instantiate(*engine::Template::FromJson(
        "GameScene", {{"name", "GameScene"}, {"components", {{{"type", "ZEMORA_GameScene"}}}}}));
    zemora::ZEMORA_GameScene::Instance()->isComboShow = true;
    // The banner hears chains only once it has started.
    engine().StepFrames(1);  // starts the banner
  }

  void Chain(int combo) { zemora::EventCenter::Send(zemora::MergeChainEnded, combo); }

  // Gives the highest active index, or -1 if none is active, so a tip left on from a longer chain
  // would show up here.
  int ShownTip() {
    int shown = -1;
    for (std::size_t i = 0; i < combo->Tips.size(); ++i) {
      if (combo->Tips[i]->activeSelf()) shown = static_cast<int>(i);
    }
    return shown;
  }

  std::size_t Queued() { return QOR::ZEMORA_RewardUIRoot::Instance()->QueueLength(); }
  bool PopupOpen() { return engine::FindObjectOfType<zemora::ZEMORA_CollectComboView>() != nullptr; }

  ZEMORA_ComboShow* combo = nullptr;
  engine::GameObject* scene = nullptr;
};

TEST_F(ComboShowTest, AChainOfTwoOrMoreShowsOneTipTheLastForLongChains) {
  // The last case goes from 9 down to 3: it passes only if the tip at index 4 was switched off
  // when index 1 came on.
  struct Case {
    int combo;
    int tip;
  } cases[] = {{2, 0}, {6, 4}, {9, 4}, {3, 1}};
  for (const auto& c : cases) {
    Chain(c.combo);
    EXPECT_EQ(ShownTip(), c.tip) << c.combo;
    EXPECT_TRUE(combo->GetComponent<engine::Animator>()->IsTriggerSet("Show")) << c.combo;
    engine().StepFrames(1);
  }
  // Plays the part of the animation's own event, which puts the tip away. Otherwise the last
  // case's tip could still be showing and the check for -1 would fail.
  combo->InvokeAnimationEvent("Hide");
  const std::size_t sounds = engine::AudioManager::Played().size();
  // A chain of one is no combo: neither a tip nor a sound.
  Chain(1);
  EXPECT_EQ(ShownTip(), -1);
  EXPECT_EQ(engine::AudioManager::Played().size(), sounds);
}

TEST_F(ComboShowTest, TheMinimumComboFollowsTheCashBalance) {
  struct Case {
    double balance;
    int combo;
    bool queued;
  } cases[] = {{50, 3, true}, {50, 2, false}, {100, 4, false}, {150, 4, false}, {150, 5, true}};
  for (const auto& c : cases) {
    CurrencyManager::AddCurrency(CurrencyManager::kCash,
                                 c.balance - CurrencyManager::GetBalance(CurrencyManager::kCash));
    // An earlier case's popup may have cleared the flag; setting it again leaves balance and chain
    // length as the only things that decide.
    zemora::ZEMORA_GameScene::Instance()->isComboShow = true;
    // Counts waiting and open popups together, since the popup may open within the one frame
    // stepped below.
    const std::size_t before = Queued() + (PopupOpen() ? 1 : 0);
    Chain(c.combo);
    engine().StepFrames(1);
    const std::size_t after = Queued() + (PopupOpen() ? 1 : 0);
    EXPECT_EQ(after > before, c.queued) << c.balance << " / " << c.combo;
    if (auto* open = engine::FindObjectOfType<zemora::ZEMORA_CollectComboView>()) {
      // Leaves no popup open for the next case, where the check for an increase starts from a new
      // count.
      open->Close();
      engine().StepFrames(2);
    }
  }
}

TEST_F(ComboShowTest, APopupHoldsFurtherOnesBackUntilTheCooldownAfterItClosed) {
  Chain(3);
  auto* popup = StepUntilFound<zemora::ZEMORA_CollectComboView>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(zemora::ZEMORA_GameScene::Instance()->isComboShow);

  const std::size_t queued = Queued();
  Chain(4);  // while it is open: the banner plays, nothing is queued
  EXPECT_EQ(ShownTip(), 2);
  EXPECT_EQ(Queued(), queued);

  popup->Close();
  // Half of the 10 s cooldown, counted from the close.
  engine().StepSeconds(5);
  Chain(3);  // inside the cooldown
  engine().StepFrames(2);
  EXPECT_FALSE(PopupOpen());

  // 5 s and 5.5 s make 10.5 s since the close, just past the cooldown, and the flag is back
  // without the test setting it.
  engine().StepSeconds(5.5f);
  EXPECT_TRUE(zemora::ZEMORA_GameScene::Instance()->isComboShow);
  Chain(3);
  EXPECT_NE(StepUntilFound<zemora::ZEMORA_CollectComboView>(), nullptr);
}

TEST_F(ComboShowTest, WithoutThresholdsOrWithoutAGameSceneNoPopupIsQueued) {
  engine::Destroy(scene);
  // The frame lets the destruction take effect before the chain is sent.
  engine().StepFrames(1);
  Chain(5);
  engine().StepFrames(2);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(ShownTip(), 3);

  // SetUp has already loaded the thresholds, so emptying them needs a second LoadConfigs. The new
  // scene and its flag then rule out every other reason for a missing popup.
  reward()["comboReward"]["comboThresholds"] = json::array();
  LoadConfigs();
  engine::Instantiate(*engine::Template::FromJson(
      "GameScene", {{"name", "GameScene"}, {"components", {{{"type", "ZEMORA_GameScene"}}}}}));
  zemora::ZEMORA_GameScene::Instance()->isComboShow = true;
  Chain(9);
  engine().StepFrames(2);
  EXPECT_FALSE(PopupOpen());
}

TEST_F(ComboShowTest, ABannerWithoutTipsStillPlaysAndQueues) {
  // Removes the banner from SetUp, so the popup below can only come from the one without tips.
  engine::Destroy(combo->gameObject());
  engine::GameObject* bare = engine::Instantiate(*engine::Template::FromJson(
      "ComboShow",
      {{"name", "ComboShow_Combo"}, {"components", {{{"type", "ZEMORA_ComboShow"}}, {{"type", "Animator"}}}}}));
  engine().StepFrames(1);
  Chain(3);
  EXPECT_TRUE(bare->GetComponent<engine::Animator>()->IsTriggerSet("Show"));
  EXPECT_NE(StepUntilFound<zemora::ZEMORA_CollectComboView>(), nullptr);
}

TEST_F(ComboShowTest, ADestroyedBannerNoLongerListens) {
  engine::Destroy(combo->gameObject());
  engine().StepFrames(1);
  // A listener left behind would be called on a destroyed object at the next chain.
  EXPECT_EQ(zemora::EventCenter::Listeners().count(zemora::MergeChainEnded), 0u);
}

// A tip of 320 x 80 like the game view's, made from a template.
class CashTipsTest : public feature_test::FeatureTest {
 protected:
  zemora::ZEMORA_CashTips* MakeTip(engine::Transform* parent = nullptr) {
    zemora::RegisterSystemTypes();
    // The "." refers to the tip's own object and "TMP_Amount" to its child, so both references are
    // resolved within the template.
    json tip = {
        {"name", "CashTips"},
        {"rect", {{"sizeDelta", {320, 80}}}},
        {"components",
         {{{"type", "CanvasGroup"}},
          {{"type", "ZEMORA_CashTips"},
           {"TMP_Amount", {{"ref", "TMP_Amount"}, {"component", "Text"}}},
           {"CanvasGroup", {{"ref", "."}, {"component", "CanvasGroup"}}}}}},
        {"children", {{{"name", "TMP_Amount"}, {"rect", json::object()}, {"components", {{{"type", "Text"}}}}}}}};
    return engine::Instantiate(*engine::Template::FromJson("CashTips", tip), parent)
        ->GetComponent<zemora::ZEMORA_CashTips>();
  }
};

TEST_F(CashTipsTest, ATipRisesFadesAndIsPutAwayOnce) {
  auto* tips = MakeTip();
  int done = 0;
  tips->Show({100, 200, 0}, 0.5, [&] { ++done; });
  EXPECT_EQ(tips->TMP_Amount->text(), "<sprite=0>0.5");
  // Taken after Show has placed the tip, so the rise is measured from where it really starts.
  const float y = tips->transform()->localPosition().y;
  // At 1.5 s the fade is under way, so alpha lies strictly between 0 and 1; 0.6 s later, at 2.1 s,
  // the tip is gone and its callback has run once.
  engine().StepSeconds(1.5f);
  EXPECT_TRUE(tips->gameObject()->activeSelf());
  EXPECT_GT(tips->CanvasGroup->alpha(), 0.0f);
  EXPECT_LT(tips->CanvasGroup->alpha(), 1.0f);
  engine().StepSeconds(0.6f);
  EXPECT_FALSE(tips->gameObject()->activeSelf());
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(tips->transform()->localPosition().y, y + 80);
  EXPECT_FLOAT_EQ(tips->CanvasGroup->alpha(), 0.0f);
}

struct EdgeCase {
  const char* name;
  engine::Vector2 at;     // on the 1080 x 2400 screen, from its middle
  engine::Vector2 shown;  // where the tip is put
};

// The base is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CashTipsEdgeTest : public CashTipsTest, public ::testing::WithParamInterface<EdgeCase> {};

// Half of a tip at the edge would be off the screen, or rise off it.
TEST_P(CashTipsEdgeTest, ATipIsShownWhollyOnTheScreenWithTheHeightItRises) {
  // MakeTip registers the types as well, but the root is instantiated before it runs.
  zemora::RegisterSystemTypes();
  engine::Screen::SetResolution(1080, 2400);
  engine::GameObject* root = engine::Instantiate(
      *engine::Template::FromJson("GameUIRoot", feature_test::ReadAsset("uiroots/GameUIRoot.json")));
  auto* tips = MakeTip(root->transform());
  const EdgeCase& c = GetParam();
  // Show takes a world position, so the point given from the middle of the screen goes through the
  // root's transform. The tip is the root's child, so its local position can be compared directly.
  tips->Show(root->transform()->TransformPoint({c.at.x, c.at.y, 0}), 0.5, [] {});
  // Read before any frame is stepped, while the tip has not yet begun to rise.
  const engine::Vector3 shown = tips->transform()->localPosition();
  EXPECT_NEAR(shown.x, c.shown.x, 0.01f);
  EXPECT_NEAR(shown.y, c.shown.y, 0.01f);
}

// The limits follow from the 1080 x 2400 screen and the 320 x 80 tip. Sideways it is 540 - 160 =
// 380, at the bottom -1200 + 40 = -1160. At the top the rise of 80 is kept free as well: 1200 - 40
// - 80 = 1080. The corner case meets both limits at once. The names become part of the test names,
// so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Places, CashTipsEdgeTest,
    ::testing::Values(EdgeCase{"Inside", {100, 200}, {100, 200}}, EdgeCase{"RightEdge", {530, 0}, {380, 0}},
                      EdgeCase{"LeftEdge", {-530, 0}, {-380, 0}}, EdgeCase{"Top", {0, 1190}, {0, 1080}},
                      EdgeCase{"Bottom", {0, -1199}, {0, -1160}}, EdgeCase{"Corner", {600, 1300}, {380, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

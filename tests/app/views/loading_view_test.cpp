/*
 * Runs ZEMORA_LoadingView in a real engine, built from a small JSON template, and watches it frame
 * by frame. The fixture opens the view through the game UI root, and Step() samples the bar and
 * the tip after each frame. Tips() and FullPasses() then reduce the samples to what the tests
 * compare. The finished flag is static and so outlives a single view, which is why one test sets
 * it between two views.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/startup/SystemTypes.h"
#include "app/startup/ZEMORA_LoadingView.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/text/LocalizationManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/views/test_package.h"

namespace zemora {
namespace {

using nlohmann::json;

// The binder's items refer to the children by name, so each name must be the same in both lists
// for the view to find its image and text.
json LoadingViewTemplate() {
  auto item = [](const char* name, const char* component) {
    return json{{"name", name}, {"obj", {{"ref", name}, {"component", component}}}};
  };
  return {{"name", "LoadingView"},
          {"rect", json::object()},
          {"components",
           {{{"type", "Canvas"}},
            {{"type", "ZEMORA_LoadingView"}},
            {{"type", "ZEMORA_PrefabBinder"},
             {"items", {item("Image_Fill", "Image"), item("TMP_LoadingTips", "TextMeshProUGUI")}}}}},
          {"children",
           {{{"name", "Image_Fill"}, {"rect", json::object()}, {"components", {{{"type", "Image"}}}}},
            {{"name", "TMP_LoadingTips"}, {"rect", json::object()}, {"components", {{{"type", "TextMeshProUGUI"}}}}}}}};
}

// Numbers the tips from 1 to 8, so that LoadingTip3 reads "tip3" and the order shown can be told
// from the text alone.
json TipTable() {
  json terms = json::object();
  for (int i = 1; i <= 8; ++i) terms["Script/LoadingUI/LoadingTip" + std::to_string(i)] = "tip" + std::to_string(i);
  return {{"language", "English"}, {"terms", terms}};
}

// One frame of the loading view as the player sees it.
struct Frame {
  // When this is false the other two are only fillers, 0 and an empty text, and not readings of
  // the bar.
  bool open;
  float fill;
  std::string tip;
};

class LoadingViewTest : public ::testing::Test {
 protected:
  // The order matters: types, language and package must be in place before the view is built from
  // them, and the root must exist before AddView is called on it. The view arrives through the
  // callback, so frames are stepped before it is checked.
  void SetUp() override {
    RegisterSystemTypes();
    ASSERT_TRUE(engine::LocalizationManager::AddLanguage(TipTable().dump()));
    testing::TestPackage().Add("LoadingView", LoadingViewTemplate()).Install(e);
    json root = {{"name", "GameUIRoot"}, {"components", {{{"type", "ZEMORA_GameUIRoot"}}}}};
    engine::Instantiate(*engine::Template::FromJson("GameUIRoot", root));
    QOR::ZEMORA_GameUIRoot::Instance()->AddView<ZEMORA_LoadingView>(
        10000, [this](ZEMORA_LoadingView* v) { view = v; }, [this](QOR::ViewResult r) { results.push_back(r); });
    e.StepFrames(2);
    ASSERT_NE(view.Get(), nullptr);
  }

  // The handle is tested after the step because the view may close during that very frame.
  Frame Step() {
    e.StepFrames(1);
    if (!view) return {false, 0, ""};
    return {true, view->fillImage->fillAmount(), view->tipsText->text()};
  }
  // The tips in the order they were shown.
  static std::vector<std::string> Tips(const std::vector<Frame>& frames) {
    // Joins only neighbouring repeats: tip1, tip1, tip2 gives tip1, tip2. A tip that came back
    // after another would be listed again, so starting over from the first would show.
    std::vector<std::string> out;
    for (const auto& f : frames) {
      if (f.open && (out.empty() || out.back() != f.tip)) out.push_back(f.tip);
    }
    return out;
  }
  // Passes that ran to full.
  static int FullPasses(const std::vector<Frame>& frames) {
    // Counts drops of the bar: 0.9, 1.0, 0.0 is one pass. A closed frame has fill 0 and would
    // count as a drop too, so callers take it off first.
    int n = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) n += frames[i].fill < frames[i - 1].fill;
    return n;
  }

  engine::Engine e;
  // Tests as false once the view has closed, which is how Step() notices the end.
  engine::Handle<ZEMORA_LoadingView> view;
  std::vector<QOR::ViewResult> results;
};

TEST_F(LoadingViewTest, ShowsOneTipAPassAndKeepsTheEighth) {
  EXPECT_EQ(view->Depth(), 10000);
  std::vector<Frame> frames;
  for (int i = 0; i < 60 * 45; ++i) frames.push_back(Step());  // at least eleven passes of 3 or 4 s
  // 45 s hold at least eleven passes of 4 s, and the bar drops after each one that is followed by
  // another; ten leaves room for the edges.
  EXPECT_GE(FullPasses(frames), 10);
  EXPECT_EQ(Tips(frames), (std::vector<std::string>{"tip1", "tip2", "tip3", "tip4", "tip5", "tip6", "tip7", "tip8"}));
  EXPECT_TRUE(frames.back().open);
}

TEST_F(LoadingViewTest, ClosesOnlyAtTheEndOfThePassInWhichTheRoadFinished) {
  std::vector<Frame> frames;
  for (int i = 0; i < 60; ++i) frames.push_back(Step());
  // One second in, well before the shortest pass of 3 s could end, so the bar is still part way.
  ZEMORA_LoadingView::set_LoadingCompeleted(true);
  EXPECT_LT(frames.back().fill, 1.0f);
  while (frames.back().open && frames.size() < 60 * 10) frames.push_back(Step());

  // Tells a view that closed from a loop that merely ran into its limit of 600 frames.
  ASSERT_FALSE(frames.back().open);
  // The closed frame goes, so that back() is the last one the player saw and FullPasses() does not
  // count its zero fill.
  frames.pop_back();
  EXPECT_FLOAT_EQ(frames.back().fill, 1.0f);  // the pass ran to full
  EXPECT_EQ(FullPasses(frames), 0);
  EXPECT_EQ(Tips(frames), std::vector<std::string>{"tip1"});
  EXPECT_EQ(results, (std::vector<QOR::ViewResult>{QOR::ViewResult::ShowSuccess, QOR::ViewResult::Destroy}));
}

TEST_F(LoadingViewTest, AViewThatStartsClearsAnEarlierFinish) {
  view->Close();
  e.StepFrames(1);
  ZEMORA_LoadingView::set_LoadingCompeleted(true);
  QOR::ZEMORA_GameUIRoot::Instance()->AddView<ZEMORA_LoadingView>(10000, [this](ZEMORA_LoadingView* v) { view = v; });
  e.StepFrames(3);
  ASSERT_TRUE(view);
  EXPECT_FALSE(ZEMORA_LoadingView::LoadingCompeleted());
  // Longer than the longest pass of 4 s: had the earlier finish survived, the view would have
  // closed at the end of its first pass.
  e.StepSeconds(4.5f);
  EXPECT_TRUE(view);
}

TEST_F(LoadingViewTest, APassFillsTheBarInThreeOrFourSeconds) {
  std::set<int> durations;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    view->Close();
    e.StepFrames(1);
    // Seeded after the old view has gone and before the new one is added, so that the new view's
    // draws follow from the seed.
    engine::Random::InitState(seed);
    QOR::ZEMORA_GameUIRoot::Instance()->AddView<ZEMORA_LoadingView>(10000, [this](ZEMORA_LoadingView* v) { view = v; });
    e.StepFrames(3);
    ASSERT_TRUE(view);
    // Frames from one refill of the bar to the next.
    std::vector<int> refills;
    // The first pass is already under way here, so its length is unknown. Two refills enclose one
    // whole pass: refills at frames 170 and 410 give 240 / 60 = 4 s.
    float last = view->fillImage->fillAmount();
    for (int frame = 0; frame < 60 * 10 && refills.size() < 2; ++frame) {
      Frame now = Step();
      if (now.fill < last) refills.push_back(frame);
      last = now.fill;
    }
    ASSERT_EQ(refills.size(), 2u) << "seed " << seed;
    const float seconds = static_cast<float>(refills[1] - refills[0]) / 60.0f;
    // Allows one and a half frames, as a refill is only seen on a whole frame.
    EXPECT_NEAR(seconds, std::round(seconds), 1.5f / 60.0f) << "seed " << seed;
    durations.insert(static_cast<int>(std::round(seconds)));
  }
  // The set must hold both lengths and nothing else, so the twelve seeds together have to produce
  // each at least once.
  EXPECT_EQ(durations, (std::set<int>{3, 4}));
}

}  // namespace
}  // namespace zemora

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/framework/EventCenter.h"
#include "app/guides/GuideBase.h"
#include "app/guides/GuideController.h"
#include "app/startup/ZEMORA_LoadingView.h"
#include "app/startup/ZEMORA_MainView.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/core/Engine.h"
#include "engine/image/Texture2D.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "features/rewards/ZEMORA_CollectRewardView.h"
#include "features/wheel/ZEMORA_WheelView.h"
#include "features/withdraw/WithdrawManager.h"
#include "features/withdraw/views/ZEMORA_WithdrawView.h"
#include "game/board/ZEMORA_GuideMask.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"
#include "game/views/ZEMORA_StageChest.h"
#include "tests/program/ScreenshotFixture.h"
#include "tests/support/FramePump.h"

namespace zemora::screens {
namespace {

// Guides, chests and the wheel seen on the screen: the game played from its
// start screen onto the board.
class GuideScreenTest : public ScreenshotTest {
 protected:
  // From the start screen to the board, through the Play button. The road
  // is pumped at the pace of the SDK's answers, so that the module
  // configuration (the withdraw guide's threshold) is in before the game starts.
  void ReachTheBoard() {
    ASSERT_TRUE(engine::testing::PumpUntil(
        e, [] { return ZEMORA_LoadingView::LoadingCompeleted(); }, 3000))
        << "the road did not finish";
    ASSERT_TRUE(PumpUntil([] {
      auto* view = engine::FindObjectOfType<ZEMORA_MainView>();
      return view && view->playButton && !engine::FindObjectOfType<ZEMORA_LoadingView>();
    }));
    StepSeconds(0.5f);
    engine::FindObjectOfType<ZEMORA_MainView>()->playButton->Press();
    ASSERT_TRUE(PumpUntil([] { return engine::FindObjectOfType<ZEMORA_MainView>() == nullptr; }, 10));
    StepSeconds(1);
  }

  // As the first tap on a ball would (cash and chests come from merges,
  // after it), the first-game guide's sheet goes.
  static void EndTheFirstGameGuide() {
    if (auto* guide = engine::FindObjectOfType<ZEMORA_GuideMask>()) {
      engine::Destroy(guide->parent ? guide->parent.Get() : guide->gameObject());
    }
  }

  // A rect's screen pixels, through its canvas's camera (none for an overlay).
  struct ScreenBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Contains(engine::Vector2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
    bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  static ScreenBox BoxOf(const engine::RectTransform* rt) {
    auto* graphic = rt->gameObject()->GetComponentInParent<engine::Graphic>();
    const engine::Canvas* canvas = graphic ? graphic->canvas() : nullptr;
    const engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const engine::Vector2 lo = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 hi = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
  }
  // Every `step` pixels over the box, inset by `inset` pixels, clipped to the screen.
  template <class F>
  static void ForEachPixel(const ScreenBox& b, float inset, float step, F&& visit) {
    for (float y = std::max(0.0f, b.y0 + inset); y < std::min<float>(kHeight, b.y1 - inset); y += step) {
      for (float x = std::max(0.0f, b.x0 + inset); x < std::min<float>(kWidth, b.x1 - inset); x += step) visit({x, y});
    }
  }
  static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

  // The guide tip on screen once its hole has shrunk onto the target: the
  // target's pixels are those of the frame without the tip, those around it
  // darker. Pixels under the tip's finger and dialog box are left out.
  void ExpectTheGuideShadesAllButItsTarget(const char* name) {
    engine::GameObject* tip = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
          auto* guide = engine::FindObjectOfType<QOR::RectGuide>();
          if (!guide || !guide->target || guide->animating) return false;
          tip = guide->transform()->parent()->gameObject();
          return true;
        },
        20))
        << name << ": no guide came up";
    StepSeconds(0.2f);
    auto* controller = engine::FindObjectOfType<QOR::GuideController>();
    ASSERT_NE(controller, nullptr);
    const ScreenBox target = BoxOf(controller->target.Get());
    std::vector<ScreenBox> over;
    auto* binder = tip->GetComponent<ZEMORA_PrefabBinder>();
    for (const char* part : {"RecTrans_Image_Finger", "RecTrans_Image_DialogBox"}) {
      auto* rt = binder->GetObj<engine::RectTransform>(part);
      if (rt && rt->gameObject()->activeInHierarchy()) over.push_back(BoxOf(rt));
    }
    auto covered = [&](engine::Vector2 p) {
      return std::any_of(over.begin(), over.end(), [&](const ScreenBox& b) { return b.Contains(p); });
    };
    auto with = Shoot(std::string(name) + ".png");
    tip->SetActive(false);
    auto without = Shoot(std::string(name) + "-without.png");
    tip->SetActive(true);

    int kept = 0, changed = 0;
    ForEachPixel(target, 4, 6, [&](engine::Vector2 p) {
      if (covered(p)) return;
      const engine::Color32 a = At(*with, p), b = At(*without, p);
      const bool same = std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
      (same ? kept : changed)++;
    });
    EXPECT_GT(kept, 20) << name << ": the target's pixels";
    EXPECT_EQ(changed, 0) << name << ": target pixels dimmed under the guide";

    // Around it: lit pixels of the frame without the tip are darker with it.
    int lit = 0, shaded = 0;
    ForEachPixel({0, 0, kWidth, kHeight}, 0, 37, [&](engine::Vector2 p) {
      if (covered(p) || target.Contains(p)) return;
      const int b = Brightness(At(*without, p));
      if (b < 150) return;
      ++lit;
      shaded += Brightness(At(*with, p)) < b * 0.7;
    });
    ASSERT_GT(lit, 100) << name;
    EXPECT_GT(shaded, lit * 9 / 10) << name << ": the rest of the screen is shaded";
  }
};

TEST_F(GuideScreenTest, BothWithdrawGuidesShadeAllButTheirTarget) {
  ReachTheBoard();
  EndTheFirstGameGuide();
  // Cash at the threshold brings up the first guide over the cash-out entrance.
  const double threshold = WithdrawManager::Instance()->config().guideCashThreshold;
  ASSERT_TRUE(std::isfinite(threshold)) << "the withdraw configuration names no guide threshold";
  CurrencyManager::AddCurrency(CurrencyManager::kCash, threshold + 1);
  CurrencyManager::RaiseCurrencyChanged();
  ExpectTheGuideShadesAllButItsTarget("guide-entrance");

  // Its target, tapped, opens the withdraw screen with the second guide on the first card.
  auto* first = engine::FindObjectOfType<QOR::GuideController>();
  const ScreenBox entrance = BoxOf(first->target.Get());
  engine::InputInjector::Tap({(entrance.x0 + entrance.x1) / 2, entrance.y1 - 10});
  ASSERT_TRUE(PumpUntil([] { return engine::FindObjectOfType<ZEMORA_WithdrawView>() != nullptr; }, 10));
  ASSERT_TRUE(PumpUntil(
      [&] {
        auto* guide = engine::FindObjectOfType<QOR::GuideController>();
        return guide && guide != first && guide->target;
      },
      10))
      << "no second guide";
  StepSeconds(1);
  ExpectTheGuideShadesAllButItsTarget("guide-card");
  // Its speech box says where to tap: beside the card, not over it.
  auto* second = engine::FindObjectOfType<QOR::GuideController>();
  auto* binder = second->transform()->parent()->gameObject()->GetComponent<ZEMORA_PrefabBinder>();
  auto* box = binder->GetObj<engine::RectTransform>("RecTrans_Image_DialogBox");
  ASSERT_TRUE(box && box->gameObject()->activeInHierarchy());
  EXPECT_FALSE(BoxOf(box).Overlaps(BoxOf(second->target.Get()))) << "the speech box covers the card";
}

TEST_F(GuideScreenTest, AReachedChestLooksOpenedAndAUsedSpinButtonUsed) {
  ReachTheBoard();
  EndTheFirstGameGuide();
  StepSeconds(0.1f);
  auto* chest = engine::FindObjectOfType<ZEMORA_StageChest>();
  ASSERT_TRUE(chest && chest->chests[0] && chest->chests[1]);
  const ScreenBox first = BoxOf(chest->chests[0]->gameObject()->transformAs<engine::RectTransform>());
  const ScreenBox second = BoxOf(chest->chests[1]->gameObject()->transformAs<engine::RectTransform>());
  auto fresh = Shoot("chest-fresh.png");

  // A third of the bar reaches the first chest; its popup is closed unclaimed.
  EventCenter::Send(GameEvent::MergeStep, chest->target / 3 + 1);
  ASSERT_TRUE(PumpUntil(
      [] {
        auto* popup = engine::FindObjectOfType<CollectRewardView>();
        return popup && popup->closeButton() && popup->closeButton()->IsInteractable();
      },
      10));
  StepSeconds(0.5f);
  engine::FindObjectOfType<CollectRewardView>()->closeButton()->Press();
  ASSERT_TRUE(PumpUntil([] { return engine::FindObjectOfType<CollectRewardView>() == nullptr; }, 10));
  StepSeconds(0.5f);
  auto reached = Shoot("chest-reached.png");
  auto differing = [&](const ScreenBox& b) {
    int n = 0, differ = 0;
    ForEachPixel(b, 10, 5, [&](engine::Vector2 p) {
      ++n;
      differ += std::abs(Brightness(At(*fresh, p)) - Brightness(At(*reached, p))) > 45;
    });
    return static_cast<float>(differ) / static_cast<float>(std::max(n, 1));
  };
  EXPECT_GT(differing(first), 0.25f) << "the reached chest looks as it did";
  EXPECT_LT(differing(second), 0.05f) << "the chest still ahead keeps its look";

  // The wheel's Spin button, pressed, stays in its used look while the wheel turns.
  QOR::ZEMORA_RewardUIRoot::Instance()->AddView<ZEMORA_WheelView>();
  ASSERT_TRUE(PumpUntil(
      [] {
        auto* wheel = engine::FindObjectOfType<ZEMORA_WheelView>();
        return wheel && wheel->spinButton;
      },
      10));
  StepSeconds(0.6f);
  engine::Button* spin = engine::FindObjectOfType<ZEMORA_WheelView>()->spinButton;
  const ScreenBox face = BoxOf(spin->gameObject()->transformAs<engine::RectTransform>());
  // Off the label, on the button's left.
  const engine::Vector2 at{face.x0 + (face.x1 - face.x0) * 0.12f, (face.y0 + face.y1) / 2};
  const engine::Color32 before = At(*Shoot("spin-fresh.png"), at);
  spin->Press();
  StepSeconds(0.5f);
  const engine::Color32 after = At(*Shoot("spin-used.png"), at);
  EXPECT_GT(before.g, before.r + 40) << "a fresh Spin button is green";
  EXPECT_LT(std::abs(after.g - after.r), 25) << "a used one is grey";
}

}  // namespace
}  // namespace zemora::screens

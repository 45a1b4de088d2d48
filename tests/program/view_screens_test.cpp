/*
 * Drives the running program to a chosen screen, takes a picture of it with Shoot and holds that
 * picture against the rects, sprites and texts of the live scene. The free helpers turn colours
 * and rects into plain numbers, so that a check reads as a distance under a limit or a count over
 * one. ViewScreensTest adds the road to a quiet board and the opening of a view on the reward
 * root. The two tests of the first-game guide and the one with a late SDK make their own way
 * instead, since ReachTheBoard ends that guide. Rects and pictures have to be taken at the same
 * moment, because the scene moves on with the frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/framework/EventCenter.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalizedTerms.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Collider2D.h"
#include "engine/text/Format.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/ZEMORA_H5Entrance.h"
#include "features/rewards/ZEMORA_CashTips.h"
#include "features/rewards/ZEMORA_CollectRewardView.h"
#include "features/withdraw/WithdrawManager.h"
#include "features/withdraw/WithdrawTexts.h"
#include "features/withdraw/views/ZEMORA_FillAccountView.h"
#include "features/withdraw/views/ZEMORA_WithdrawEntrance.h"
#include "features/withdraw/views/ZEMORA_WithdrawItem.h"
#include "features/withdraw/views/ZEMORA_WithdrawView.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/board/ZEMORA_GuideMask.h"
#include "game/board/ZEMORA_Piece.h"
#include "game/board/ZEMORA_PieceSpawner.h"
#include "game/economy/GameEvents.h"
#include "game/views/ZEMORA_RateUsView.h"
#include "game/views/ZEMORA_WatermelonView.h"
#include "sdk/QORSDK.h"
#include "sdk/QORSDKMgr.h"
#include "sdk/http/api/NetConfigMgr.h"
#include "tests/program/ScreenshotFixture.h"

namespace zemora::screens {
namespace {

// Channel by channel, how far two colours lie apart.
int Distance(engine::Color32 a, engine::Color32 b) {
  // The sum runs from 0 to 765 and leaves alpha out, so the limits used below cover the three
  // channels together: (255, 224, 102) against (250, 220, 110) gives 5 + 4 + 8 = 17.
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Blue has to trail both red and green, which keeps out white, grey and plain orange: (255, 200,
// 40) passes, while (230, 100, 60) fails because its green leads its blue by 40, not by more than
// 50.
bool Golden(engine::Color32 c) { return c.r > 180 && c.b < 110 && c.r > c.b + 100 && c.g > c.b + 50; }

// Loads at once, without frames passing. The result is null when the package gives no handle for
// the name, so callers assert it before they dereference it.
std::shared_ptr<engine::Sprite> PackedSprite(const std::string& name) {
  auto handle = engine::AssetSystem::TryGetDefaultPackage()->LoadAssetSync(name);
  return handle ? handle->GetAssetObject<engine::Sprite>() : nullptr;
}

// The sprite's colour at a point of it, (0, 0) its bottom-left, (1, 1) its
// top-right.
engine::Color32 SpriteAt(const engine::Sprite& sprite, engine::Vector2 at) {
  // The sprite may be one part of a larger texture, so the point goes through its uv rect first.
  // With uv starting at 0.5, 0.25 wide, on a texture of 1024 pixels, x = 0.5 reads pixel (0.5 +
  // 0.125) * 1024 = 640. A coordinate of 1 would read just past the sprite; the callers stay
  // between 0 and 1.
  const engine::Rect uv = sprite.uvRect();
  const auto& texture = *sprite.texture();
  const int x = static_cast<int>((uv.xMin() + at.x * uv.width) * texture.width());
  const int y = static_cast<int>((uv.yMin() + at.y * uv.height) * texture.height());
  return engine::Color32::FromColor(texture.GetPixel(x, y));
}

// How far the picture over a rect lies from a sprite stretched over it, on
// average over a grid of its inner points.
int MeanDistance(const engine::Texture2D& picture, const engine::Rect& on, const engine::Sprite& sprite) {
  // The grid is 7 by 7 points at the eighths of the rect, so count is 49 and the division is
  // sound. The border is left out, as edge pixels blend with what lies behind them. Integer
  // division rounds the mean down.
  int total = 0, count = 0;
  for (int j = 1; j < 8; ++j) {
    for (int i = 1; i < 8; ++i) {
      const engine::Vector2 at{i / 8.0f, j / 8.0f};
      const engine::Vector2 screen{on.xMin() + at.x * on.width, on.yMin() + at.y * on.height};
      total += Distance(ScreenshotTest::At(picture, screen), SpriteAt(sprite, at));
      ++count;
    }
  }
  return total / count;
}

// The path is relative to the view's own transform. Null stands both for a path that leads nowhere
// and for a child whose transform is not a RectTransform.
engine::RectTransform* Child(engine::Component* view, const char* path) {
  engine::Transform* t = view->transform()->Find(path);
  return t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
}

bool White(engine::Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// Points of a rect every `step` pixels, clipped to the screen.
template <class F>
void ForEachPoint(const engine::Rect& r, float step, F&& visit) {
  // A rect hanging off the left or bottom starts its grid at 0, and the upper bounds are
  // exclusive, so visit gets points on the screen and none for a rect wholly outside it. The step
  // has to be positive, or the loops would not end.
  for (float y = std::max(0.0f, r.yMin()); y < std::min<float>(kHeight, r.yMax()); y += step) {
    for (float x = std::max(0.0f, r.xMin()); x < std::min<float>(kWidth, r.xMax()); x += step) visit({x, y});
  }
}

int CountWhite(const engine::Texture2D& picture, const engine::Rect& r) {
  int n = 0;
  // Sampling every second pixel both ways counts about a quarter of the white ones: a result of
  // 200 stands for roughly 800 white pixels.
  ForEachPoint(r, 2, [&](engine::Vector2 p) { n += White(ScreenshotTest::At(picture, p)); });
  return n;
}

// The screen x of a side wall's face towards the board: side -1 for the
// left wall, 1 for the right one.
float InnerFaceOf(const engine::BoxCollider2D& wall, float side) {
  // Subtracting side times half the width moves from the wall's centre towards the board. A left
  // wall at x = -3, 1 wide, gives -3 + 0.5 = -2.5; a right wall at 3 gives 2.5. The main camera
  // then turns that into screen pixels, to be compared with UI rects.
  const engine::Vector3 at = wall.transform()->position();
  return engine::Camera::main()->WorldToScreenPoint({at.x - side * wall.size().x / 2, at.y, 0}).x;
}

// Holds no state of its own; what the tests share are the steps that bring the scene to rest
// before a picture is taken.
class ViewScreensTest : public ScreenshotTest {
 protected:
  // Past the start screen, with the first-game guide ended by a tap on a
  // ball as a player ends it.
  void ReachTheBoard(bool awaitTheSdk = false) {
    // With awaitTheSdk the start screen is reached with the SDK's configuration in, which the
    // tests of served content depend on.
    ReachTheStartScreen(awaitTheSdk);
    PressPlay();
    StepSeconds(2);
    ZEMORA_PieceSpawner* board = ZEMORA_GameScene::Instance()->pieceSpawner.Get();
    ZEMORA_Piece* ball = board->FindMergeablePiece();
    ASSERT_NE(ball, nullptr);
    // The tap takes screen pixels while the ball lives in the world. No frame runs between reading
    // the position and tapping, so a ball still rolling is hit where it is.
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(ball->transform()->position());
    engine::InputInjector::Tap({screen.x, screen.y});
    ASSERT_TRUE(PumpUntil([] { return engine::FindObjectOfType<ZEMORA_GuideMask>() == nullptr; }, 10));
    // That chain earns popups; each is closed as it comes.
    ASSERT_TRUE(PumpUntil([] {
      // Runs again on each check. The close button is tapped only once it takes input, and the
      // popup's absence alone does not end the wait: between two popups none is on screen while
      // the next is still queued. As popup is read before the tap, the check that taps never
      // finishes the wait itself.
      auto* popup = engine::FindObjectOfType<CollectRewardView>();
      engine::Button* close = popup ? popup->closeButton() : nullptr;
      if (close && close->interactable()) {
        engine::InputInjector::Tap(ScreenCentre(close->gameObject()->transformAs<engine::RectTransform>()));
      }
      return !popup && QOR::ZEMORA_RewardUIRoot::Instance()->QueueLength() == 0;
    }));
    StepSeconds(3);  // the merge's tips, effects and coins are gone
  }

  template <class TView>
  TView* OpenOnTheRewardRoot() {
    // The view goes into the queue, which ReachTheBoard has emptied, so nothing stands ahead of
    // it. ASSERT macros need a function returning void, hence EXPECT here: after a timeout the
    // result is null, and the callers assert it.
    QOR::ZEMORA_RewardUIRoot::Instance()->AddQueueView<TView>();
    EXPECT_TRUE(PumpUntil([] { return engine::FindObjectOfType<TView>() != nullptr; }, 10));
    StepSeconds(0.3f);
    return engine::FindObjectOfType<TView>();
  }
};

TEST_F(ViewScreensTest, TheFirstGameGuidePointsAtABallAndSaysWhatToDo) {
  // Not ReachTheBoard, whose tap on a ball would end the guide under test.
  ReachTheStartScreen();
  PressPlay();
  StepSeconds(2);  // the first balls settle
  auto* guide = engine::FindObjectOfType<ZEMORA_GuideMask>();
  ASSERT_NE(guide, nullptr);
  auto picture = Shoot("first-game-guide.png");
  ExpectNotBlank(*picture, "first-game guide");

  engine::RectTransform* finger = guide->finger.Get();
  ASSERT_NE(finger, nullptr);
  ASSERT_TRUE(finger->gameObject()->activeInHierarchy());
  // The fingertip, at the rect's pivot, lies on a ball.
  const engine::Vector2 tip = ToScreen(finger, finger->position());
  engine::Camera* eye = engine::Camera::main();
  // The finger belongs to the UI and the balls to the world, so the fingertip goes from its canvas
  // to screen pixels and from there through the main camera into the world, where it can be
  // measured against a ball's radius.
  const engine::Vector3 world = eye->ScreenToWorldPoint({tip.x, tip.y, 0});
  bool onABall = false;
  for (ZEMORA_Piece* piece : ZEMORA_GameScene::Instance()->pieceSpawner->allPiece().ToVector()) {
    const engine::Vector3 at = piece->transform()->position();
    onABall |= engine::Vector2::Distance({at.x, at.y}, {world.x, world.y}) < piece->radius();
  }
  EXPECT_TRUE(onABall) << "the fingertip at " << tip.x << "," << tip.y;
  // The hand is drawn: the picture matches the hand's sprite over its palm.
  auto hand = PackedSprite("Hand");
  ASSERT_NE(hand, nullptr);
  const engine::Rect drawn = ScreenRect(finger);
  // Fractions of the rect from its bottom-left, used alike on the picture and on the sprite, so
  // both sides of the comparison read the same point of the hand.
  const engine::Vector2 palm{0.6f, 0.2f};
  EXPECT_LT(Distance(At(*picture, {drawn.xMin() + palm.x * drawn.width, drawn.yMin() + palm.y * drawn.height}),
                     SpriteAt(*hand, palm)),
            40);

  // One line of the term table, readable in white on its panel.
  engine::Text* tips = guide->tips.Get();
  ASSERT_NE(tips, nullptr);
  // The expected line comes from the term table and not from a literal, so a change of wording
  // there does not break the test. The pixel count below shows that the text is also drawn.
  EXPECT_EQ(tips->text(), LocalizedTerms::LoadingUI::LoadingTip1());
  const engine::Rect box = ScreenRect(tips->rectTransform());
  int light = 0;
  for (float x = box.xMin(); x < box.xMax(); x += 2) {
    for (float y = box.yMin(); y < box.yMax(); y += 2) {
      const engine::Color32 c = At(*picture, {x, y});
      light += c.r > 200 && c.g > 200 && c.b > 200;
    }
  }
  EXPECT_GT(light, 200) << "the guide's white text";
}

TEST_F(ViewScreensTest, TheFirstGameGuideLiesUnderTheStartScreenAndShowsWithTheGame) {
  ReachTheStartScreen();
  StepSeconds(0.5f);
  // The first level load has brought the guide up, under the start screen.
  auto* guide = engine::FindObjectOfType<ZEMORA_GuideMask>();
  ASSERT_NE(guide, nullptr);
  // The guide may be one part of a larger sheet; the parent, where set, has to be switched so that
  // the whole sheet goes and comes back.
  engine::GameObject* sheet = guide->parent ? guide->parent.Get() : guide->gameObject();
  // Two pictures that differ by the sheet alone, so a changed pixel can be put down to the guide.
  // The sheet is switched on again because the second half of the test needs it.
  auto shootWithAndWithout = [&](const std::string& name) {
    auto with = Shoot(name + ".png");
    sheet->SetActive(false);
    auto without = Shoot(name + "-without-guide.png");
    sheet->SetActive(true);
    return std::make_pair(with, without);
  };
  auto* play = engine::FindObjectOfType<ZEMORA_MainView>()->playButton;
  // The button's face, inside its rounded rim.
  const engine::Rect rim = ScreenRect(play->gameObject()->transformAs<engine::RectTransform>());
  // Taking 12 pixels off each side leaves out the rounded corners: a rim of 300 by 100 gives a
  // face of 276 by 76, which is 35 by 10 = 350 points at a step of 8. The count over 100 below
  // keeps a missing or tiny button from passing with nothing compared.
  const engine::Rect face{rim.xMin() + 12, rim.yMin() + 12, rim.width - 24, rim.height - 24};
  auto [start, bare] = shootWithAndWithout("start-over-guide");
  int checked = 0, dimmed = 0;
  ForEachPoint(face, 8, [&](engine::Vector2 p) {
    ++checked;
    dimmed += Distance(At(*start, p), At(*bare, p)) > 6;
  });
  EXPECT_GT(checked, 100);
  EXPECT_EQ(dimmed, 0) << "the guide draws over the Play button";

  // With the start screen gone it shades the board around its finger and text.
  PressPlay();
  StepSeconds(1);
  ASSERT_NE(engine::FindObjectOfType<ZEMORA_GuideMask>(), nullptr);
  // guide and sheet were found under the start screen and are used again, so this half relies on
  // the same sheet living through Play. The rects are measured now, for the picture taken next.
  const engine::Rect tips = ScreenRect(guide->tips->rectTransform()), finger = ScreenRect(guide->finger.Get());
  auto [board, plain] = shootWithAndWithout("board-under-guide");
  int lit = 0, shaded = 0;
  ForEachPoint({40, 500, kWidth - 80.0f, 1000}, 37, [&](engine::Vector2 p) {
    if (tips.Contains(p) || finger.Contains(p)) return;
    const engine::Color32 c = At(*plain, p);
    const int b = c.r + c.g + c.b;
    // Dark pixels can hardly get darker and would blur the result, so only those with a channel
    // sum of 150 or more are judged. One of 300 counts as shaded below 210, and with 200 lit
    // pixels more than 180 have to be.
    if (b < 150) return;
    ++lit;
    const engine::Color32 d = At(*board, p);
    shaded += d.r + d.g + d.b < b * 0.7;
  });
  ASSERT_GT(lit, 100);
  EXPECT_GT(shaded, lit * 9 / 10) << "the board is shaded under the guide";
}

TEST_F(ViewScreensTest, RewardCoinsBurstInsideThePopupAndSpreadApart) {
  ReachTheBoard();
  auto* popup = OpenOnTheRewardRoot<ZEMORA_CollectChestView>();
  ASSERT_NE(popup, nullptr);
  const engine::Rect panel = ScreenRect(Child(popup, "Panel"));
  engine::InputInjector::Tap(ScreenCentre(popup->claimButton()->gameObject()->transformAs<engine::RectTransform>()));
  // A claim that needs a video pays when the video has played.
  auto flying = [] {
    // Asked twice: first to notice the start of the flight, then to get the coins that belong to
    // the picture, as their number can change in between.
    std::vector<engine::Image*> coins;
    for (auto* image : engine::FindObjectsOfType<engine::Image>()) {
      if (image->spriteName() == "Icon_Coin" && image->gameObject()->activeInHierarchy()) coins.push_back(image);
    }
    return coins;
  };
  ASSERT_TRUE(PumpUntil([&] { return !flying().empty(); }, 30)) << "no coins flew";
  // About 0.083 seconds, five frames at 60 a second, so the coins are caught early in their burst,
  // when they should still be inside the panel.
  StepSeconds(0.1f - 1.0f / 60.0f);
  auto picture = Shoot("reward-coins.png");

  const auto coins = flying();
  ASSERT_GE(coins.size(), 5u);
  float widest = 0, apart = 0;
  std::vector<engine::Vector2> centres;
  for (engine::Image* coin : coins) {
    const engine::Rect r = ScreenRect(coin->rectTransform());
    EXPECT_TRUE(Inside(r, panel)) << "a coin at " << r.center().x << "," << r.center().y;
    // Its disc, off the sign in the middle, is drawn over the popup.
    const engine::Color32 c = At(*picture, {r.center().x + 0.3f * r.width, r.center().y});
    EXPECT_TRUE(Golden(c)) << int{c.r} << "," << int{c.g} << "," << int{c.b};
    widest = std::max(widest, r.width);
    // Comparing each coin with those before it covers every pair once, and apart ends as the
    // largest distance between two centres. When it exceeds the widest coin, at least two of them
    // do not overlap: coins 60 wide with centres 80 apart pass, 45 apart fail.
    for (engine::Vector2 other : centres) apart = std::max(apart, engine::Vector2::Distance(other, r.center()));
    centres.push_back(r.center());
  }
  EXPECT_GT(apart, widest) << "the coins lie on one spot";
}

TEST_F(ViewScreensTest, TheWatermelonCounterShowsTheLevelTenBall) {
  ReachTheBoard();
  auto picture = Shoot("watermelon-counter.png");
  auto* counter = engine::FindObjectOfType<ZEMORA_WatermelonView>();
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(counter->watermelonImage, nullptr);
  const engine::Rect icon = ScreenRect(counter->watermelonImage);
  auto watermelon = PackedSprite("Ball_11"), tenth = PackedSprite("Ball_10");
  ASSERT_NE(watermelon, nullptr);
  ASSERT_NE(tenth, nullptr);
  // Being near Ball_11 is not enough, since another ball might be near as well: the icon must also
  // lie over three times closer to it than to Ball_10. Means of 12 and 50 pass (36 < 50), 20 and
  // 50 fail (60 > 50).
  const int toWatermelon = MeanDistance(*picture, icon, *watermelon);
  EXPECT_LT(toWatermelon, 40);
  EXPECT_LT(toWatermelon * 3, MeanDistance(*picture, icon, *tenth));
  // The flight shows the same ball.
  ASSERT_NE(counter->flyingImage, nullptr);
  EXPECT_EQ(counter->flyingImage->gameObject()->GetComponent<engine::Image>()->spriteName(), "Ball_11");
}

TEST_F(ViewScreensTest, RateUsShowsFiveStarsToPressWithItsTitleClearOfTheClose) {
  ReachTheBoard();
  auto* view = OpenOnTheRewardRoot<ZEMORA_RateUsView>();
  ASSERT_NE(view, nullptr);
  auto picture = Shoot("rate-us.png");
  // The order matters: the first four stars are images inside one shared button and the fifth is a
  // button itself, and the loop picks the expected button by index.
  const char* stars[] = {"Panel/Stars/Button_OneToFourStar/Image_Star_1",
                         "Panel/Stars/Button_OneToFourStar/Image_Star_2",
                         "Panel/Stars/Button_OneToFourStar/Image_Star_3",
                         "Panel/Stars/Button_OneToFourStar/Image_Star_4", "Panel/Stars/Button_FiveStar"};
  for (int i = 0; i < 5; ++i) {
    engine::RectTransform* star = Child(view, stars[i]);
    ASSERT_NE(star, nullptr) << stars[i];
    const engine::Vector2 centre = ScreenCentre(star);
    EXPECT_TRUE(Golden(At(*picture, centre))) << "star " << i + 1 << " is drawn";
    // What a press there reaches.
    const auto hits = engine::EventSystem::current().RaycastAll(centre);
    ASSERT_FALSE(hits.empty());
    // The front hit may be a star's image, so the button is looked for from there upwards, as the
    // one that would take the press.
    auto* button = hits.front().gameObject->GetComponentInParent<engine::Button>();
    ASSERT_NE(button, nullptr) << "star " << i + 1;
    EXPECT_EQ(button->gameObject()->name(), i < 4 ? "Button_OneToFourStar" : "Button_FiveStar");
  }
  const engine::Rect title = ScreenRect(Child(view, "Panel/TMP_Title"));
  EXPECT_FALSE(Overlap(title, ScreenRect(Child(view, "Panel/Button_Close"))));
  // Reads a single row of pixels through the middle of the title, every second one, and counts
  // those close to the title's brown.
  int inked = 0;
  for (float x = title.xMin(); x < title.xMax(); x += 2) {
    inked += Distance(At(*picture, {x, title.center().y}), engine::Color32{181, 101, 29, 255}) < 60;
  }
  EXPECT_GT(inked, 20) << "the title is drawn in its box";
}

TEST_F(ViewScreensTest, AMergeTipAtTheScreensEdgeStaysOnTheScreen) {
  ReachTheBoard();
  auto* root = QOR::ZEMORA_GameUIRoot::Instance();
  const engine::Camera* ui = root->GetComponent<engine::Canvas>()->worldCamera();
  ASSERT_NE(ui, nullptr);
  // Where a merge against the right wall pays.
  const engine::Vector3 edge = ui->ScreenToWorldPoint({kWidth - 20.0f, kHeight * 0.4f, 10});
  EventCenter::Send(MergeRewardTip, edge, 0.05);
  StepSeconds(0.2f);
  auto picture = Shoot("merge-tip.png");
  ZEMORA_CashTips* tip = nullptr;
  // Takes the active tip, the last one if there are several. That it is the one just sent rests on
  // ReachTheBoard having waited until the merge's own tips were gone.
  for (auto* t : engine::FindObjectsOfType<ZEMORA_CashTips>()) {
    if (t->gameObject()->activeInHierarchy()) tip = t;
  }
  ASSERT_NE(tip, nullptr);
  const engine::Rect screen{0, 0, kWidth, kHeight};
  const engine::Rect box = ScreenRect(tip->gameObject()->transformAs<engine::RectTransform>());
  EXPECT_TRUE(Inside(box, screen)) << box.xMin() << ".." << box.xMax();
  int yellow = 0;
  // The row is clipped to the screen because the check above does not stop the test: a tip that
  // sticks out must not lead to reading pixels outside the picture.
  for (float x = std::max(0.0f, box.xMin()); x < std::min<float>(kWidth, box.xMax()); x += 1) {
    yellow += Distance(At(*picture, {x, box.center().y}), engine::Color32{255, 224, 102, 255}) < 60;
  }
  EXPECT_GT(yellow, 10) << "the amount is drawn";
  // Where it has risen to, it is still on the screen.
  StepSeconds(1.2f);
  EXPECT_TRUE(Inside(ScreenRect(tip->gameObject()->transformAs<engine::RectTransform>()), screen));
}

TEST_F(ViewScreensTest, ThePayoutFormKeepsTheChannelLogoClearOfTheAccountField) {
  ReachTheBoard(true);  // the SDK's withdraw configuration offers the account types
  auto* form = OpenOnTheRewardRoot<ZEMORA_FillAccountView>();
  ASSERT_NE(form, nullptr);
  // An empty list would let the loop below pass without looking at a single logo.
  ASSERT_FALSE(form->toggles.empty());
  auto picture = Shoot("payout-form.png");
  ASSERT_NE(form->accountField.Get(), nullptr);
  const engine::Rect field = ScreenRect(form->accountField->gameObject()->transformAs<engine::RectTransform>());
  for (const auto& toggle : form->toggles) {
    ASSERT_NE(toggle.Get(), nullptr);
    auto* image = toggle->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->activeSprite(), nullptr);
    const engine::Sprite& logo = *image->activeSprite();
    const engine::Rect slot = ScreenRect(image->rectTransform());
    // The logo keeps its shape: it fills the height and is as wide as that
    // makes it.
    const float width = slot.height * logo.rect().width / logo.rect().height;
    // A slot 60 high with a logo of 200 by 50 gives a picture 240 wide, centred on the slot. It
    // can reach beyond the slot, so the overlap and the colours are checked on this rect, not on
    // the slot's.
    const engine::Rect drawn{slot.center().x - width / 2, slot.yMin(), width, slot.height};
    EXPECT_FALSE(Overlap(drawn, field)) << "the logo over the account field";
    EXPECT_LT(MeanDistance(*picture, drawn, logo), 40) << "the whole logo is seen";
  }
}

TEST_F(ViewScreensTest, TheH5EntrancesFirstHintStaysOnTheScreenAndLeavesItsRewardSeen) {
  ReachTheBoard(true);  // the SDK's pages make the entrance show
  // The argument includes inactive objects, as the entrance may still be hidden at this point.
  auto* entrance = engine::FindObjectOfType<ZEMORA_H5Entrance>(true);
  ASSERT_NE(entrance, nullptr);
  // Goes on second by second and stops once the entrance shows, so that its hint is met early in
  // the first showing. With a delay of 5 it steps at most 6 times, one second beyond the delay.
  for (int s = 0; s <= entrance->config.firstDelaySeconds && !entrance->gameObject()->activeInHierarchy(); ++s) {
    StepSeconds(1);
  }
  ASSERT_TRUE(entrance->gameObject()->activeInHierarchy()) << "the entrance did not show";
  ASSERT_TRUE(entrance->GameObj_Guide->activeInHierarchy()) << "its first showing has its hint";
  StepSeconds(0.3f);
  auto picture = Shoot("h5-entrance-hint.png");

  const engine::Rect hint = ScreenRect(entrance->GameObj_Guide->transformAs<engine::RectTransform>());
  const engine::Rect finger = ScreenRect(entrance->GameObj_Finger->transformAs<engine::RectTransform>());
  // Inside the board's frame, clear of the walls at the screen's sides.
  engine::GameObject *leftWall = engine::GameObject::Find("Wall_Left"),
                     *rightWall = engine::GameObject::Find("Wall_Right");
  ASSERT_TRUE(leftWall && leftWall->GetComponent<engine::BoxCollider2D>());
  ASSERT_TRUE(rightWall && rightWall->GetComponent<engine::BoxCollider2D>());
  const float left = InnerFaceOf(*leftWall->GetComponent<engine::BoxCollider2D>(), -1);
  const float right = InnerFaceOf(*rightWall->GetComponent<engine::BoxCollider2D>(), 1);
  for (const engine::Rect& r : {hint, finger}) {
    EXPECT_GE(r.xMin(), left) << r.xMin() << ".." << r.xMax();
    EXPECT_LE(r.xMax(), right) << r.xMin() << ".." << r.xMax();
    EXPECT_TRUE(Inside(r, {0, 0, kWidth, kHeight}));
  }
  EXPECT_GT(CountWhite(*picture, hint), 200) << "the hint's text";
  // The finger points at the entrance and leaves its reward to be read.
  const engine::Rect reward = ScreenRect(entrance->TMP_NMReward->rectTransform());
  EXPECT_FALSE(Overlap(finger, reward)) << "the finger over the reward";
  EXPECT_GT(CountWhite(*picture, reward), 100) << "the reward's text";
}

TEST_F(ViewScreensTest, ALateSdkBringsItsWithdrawOptionsToTheEntranceAndTheOpenScreen) {
  // The SDK is still starting when the road stops waiting for it.
  ASSERT_TRUE(PumpUntil([] { return engine::FindObjectOfType<QOR::QORSDKMgr>() != nullptr; }));
  // One single frame longer than the whole wait: the program's clock passes the limit while the
  // SDK gets just one frame to make progress.
  e.RunFrame(static_cast<float>(ZEMORA_Main::kSdkWaitSeconds) + 1);
  // The game view's cash-out entrance comes up first.
  ZEMORA_WithdrawEntrance* entrance = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (entrance = engine::FindObjectOfType<ZEMORA_WithdrawEntrance>()) != nullptr; }));
  // Without this the test could pass with an SDK that was on time, and would show nothing about a
  // late one.
  ASSERT_FALSE(QOR::NetConfigMgr::loaded()) << "the SDK was in before the road went on";
  ReachTheStartScreen();
  ASSERT_TRUE(engine::testing::PumpUntil(
      e, [] { return QOR::NetConfigMgr::loaded(); }, 6000));
  PressPlay();
  StepSeconds(1);
  auto board = Shoot("withdraw-entrance-after-a-late-sdk.png");
  // The expected texts and amounts are taken from what the SDK served, so the entrance has to have
  // picked up the late configuration to match them.
  const WithdrawConfig served = QOR::QORSDK::Instance().GetExtraConfig<WithdrawConfig>(WithdrawManager::kModuleName);
  ASSERT_FALSE(served.levels.empty());
  const WithdrawLevelConfig& first = served.levels.front();
  ASSERT_FALSE(first.conditions.empty());
  EXPECT_EQ(Child(entrance, "Btn_WithdrawEntrance/TMP_Progress")->GetComponent<engine::Text>()->text(),
            engine::Format("{0} / {1}", GetCashBalanceText(), first.conditions.front().target));

  // The cash-out screen holds a card per option, the first with the first
  // option's amount, drawn over the board.
  auto* button = Child(entrance, "Btn_WithdrawEntrance");
  ASSERT_NE(button, nullptr);
  engine::InputInjector::Tap(ScreenCentre(button));
  ASSERT_TRUE(PumpUntil([] { return engine::FindObjectOfType<ZEMORA_WithdrawView>() != nullptr; }, 10));
  StepSeconds(0.5f);
  auto screen = Shoot("withdraw-after-a-late-sdk.png");
  auto* view = engine::FindObjectOfType<ZEMORA_WithdrawView>();
  // An option gets a card only if it has a condition and the first one's type is not beyond
  // Watermelons, which makes the order of that enum count. Of five options, one without conditions
  // and one of a later type leave three cards.
  const auto shown = std::count_if(served.levels.begin(), served.levels.end(), [](const WithdrawLevelConfig& l) {
    return !l.conditions.empty() && l.conditions.front().type <= Watermelons;
  });
  ASSERT_EQ(view->cards().size(), static_cast<std::size_t>(shown));
  ZEMORA_WithdrawItem* card = view->firstCard.Get();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->machine()->optionId, first.id);
  EXPECT_EQ(Child(card, "Condition/TMP_Amount")->GetComponent<engine::Text>()->text(),
            FormatCashWithSymbol(first.amount));
  const engine::Rect drawn = ScreenRect(card->gameObject()->transformAs<engine::RectTransform>());
  EXPECT_TRUE(Inside(drawn, {0, 0, kWidth, kHeight}));
  int points = 0, changed = 0;
  // The board without the screen serves as the background: a drawn card has to change over a third
  // of its points, so more than 100 of 300. A rect with no points on the screen fails too, as 0 is
  // not greater than 0.
  ForEachPoint(drawn, 11, [&](engine::Vector2 p) {
    ++points;
    changed += Distance(At(*board, p), At(*screen, p)) > 30;
  });
  EXPECT_GT(changed, points / 3) << "the card is not drawn";
}

}  // namespace
}  // namespace zemora::screens

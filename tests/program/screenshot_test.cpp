#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/LocalData.h"
#include "app/ZEMORA_LoadingView.h"
#include "app/ZEMORA_MainView.h"
#include "app/ZEMORA_ToastView.h"
#include "app/ZEMORA_UIRoots.h"
#include "engine/core/Engine.h"
#include "engine/image/Texture2D.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "features/rewards/ZEMORA_CollectRewardView.h"
#include "game/ZEMORA_GameScene.h"
#include "game/ZEMORA_Piece.h"
#include "game/ZEMORA_PieceSpawner.h"
#include "program/Autoplay.h"
#include "tests/program/ScreenshotFixture.h"

namespace zemora::screens {
namespace {

// A merge effect or the hint hand, which draw over balls, lies near.
bool CoveredInTheWorld(engine::Vector3 at) {
  for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
    if (r->sortingOrder() > 0 && engine::Vector2::Distance(r->transform()->position(), at) < 1.5f) return true;
  }
  return false;
}

// The game view's heads-up layer draws over the board without taking taps.
bool UnderTheHud(engine::Vector2 screen) {
  for (auto* g : engine::FindObjectsOfType<engine::Graphic>()) {
    auto* rect = g->gameObject()->GetComponent<engine::RectTransform>();
    if (!g->gameObject()->activeInHierarchy() || !rect) continue;
    if (engine::RectTransformUtility::RectangleContainsScreenPoint(rect, screen, ScreenshotTest::CameraOf(rect)))
      return true;
  }
  return false;
}

TEST_F(ScreenshotTest, StartScreenBoardAndPopupAreDrawnWhereTapsLand) {
  // The start screen: the Play button is drawn where the UI raycast finds it.
  ReachTheStartScreen();
  StepSeconds(0.5f);
  auto start = Shoot("start.png");
  ExpectNotBlank(*start, "start screen");
  auto* play =
      engine::FindObjectOfType<ZEMORA_MainView>()->playButton->gameObject()->transformAs<engine::RectTransform>();
  const engine::Vector2 centre = ScreenCentre(play);
  const auto hits = engine::EventSystem::current().RaycastAll(centre);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->name(), "Button_Play");
  // Off the label, the button's face is green.
  const engine::Color32 face = At(*start, engine::Vector2{centre.x - play->rect().width * 0.38f, centre.y});
  EXPECT_GT(face.g, face.r + 40);
  EXPECT_GT(face.g, face.b + 40);

  // Play closes the start screen; ten seconds of play later a ball is drawn
  // where the board's point query finds it.
  // A player who has had the withdraw guide: its mask would dim the board.
  LocalData::SetGuideWithdraw(false);
  engine::InputInjector::Tap(centre);
  ASSERT_TRUE(PumpUntil([] { return engine::FindObjectOfType<ZEMORA_MainView>() == nullptr; }, 10));
  Autoplay::Start(e, 1);
  StepSeconds(10);
  // Autoplay answers the reward popups that long chains queued; once none is
  // left it stops, and the coins land and the tips fade, so nothing but the
  // board is drawn over the balls.
  ASSERT_TRUE(PumpUntil([] {
    auto* root = QOR::ZEMORA_RewardUIRoot::Instance();
    return !engine::FindObjectOfType<CollectRewardView>() && (!root || root->QueueLength() == 0);
  }));
  Autoplay::Start(e, 0);
  StepSeconds(2.5f);
  auto board = Shoot("board.png");
  ExpectNotBlank(*board, "board");
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  int checked = 0;
  for (ZEMORA_Piece* piece : ZEMORA_GameScene::Instance()->pieceSpawner->allPiece().ToVector()) {
    const engine::Vector3 at = piece->transform()->position();
    const engine::Vector3 screen = camera->WorldToScreenPoint(at);
    if (screen.x < 0 || screen.y < 0 || screen.x >= kWidth || screen.y >= kHeight) continue;
    // Beside the number on the ball, inside its rim.
    const float radius_px = piece->circleCollider2D->radius() * kHeight / (2 * camera->orthographicSize());
    const engine::Vector2 body{screen.x - radius_px * 0.55f, screen.y};
    const engine::Vector3 world = camera->ScreenToWorldPoint({body.x, body.y, 0});
    auto* found = engine::Physics2D::OverlapPoint({world.x, world.y});
    ASSERT_NE(found, nullptr);
    if (found->gameObject() != piece->gameObject()) continue;  // the hit area overlaps a neighbour's
    if (CoveredInTheWorld(at) || UnderTheHud(body)) continue;
    EXPECT_TRUE(engine::EventSystem::current().RaycastAll(body).empty()) << "no UI covers the ball";
    // The picture holds there what the ball's own sprite holds about that
    // point (a pixel either way, for sampling).
    auto* sprite = piece->GetComponent<engine::SpriteRenderer>()->sprite().get();
    ASSERT_NE(sprite, nullptr);
    const engine::Vector3 local = piece->transform()->InverseTransformPoint(world);
    const int sx = static_cast<int>(local.x * sprite->pixelsPerUnit() + sprite->pivot().x);
    const int sy = static_cast<int>(local.y * sprite->pixelsPerUnit() + sprite->pivot().y);
    const engine::Color32 drawn = At(*board, body);
    // Drawing filters the sprite, so a pixel on an edge of the picture is a
    // blend of its neighbours: it lies within their range, channel by channel.
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const auto e = engine::Color32::FromColor(sprite->texture()->GetPixel(sx + dx, sy + dy));
        const int c[3] = {e.r, e.g, e.b};
        for (int k = 0; k < 3; ++k) {
          lo[k] = std::min(lo[k], c[k]);
          hi[k] = std::max(hi[k], c[k]);
        }
      }
    }
    const int d[3] = {drawn.r, drawn.g, drawn.b};
    int off = 0;
    for (int k = 0; k < 3; ++k) off += std::max({0, lo[k] - d[k], d[k] - hi[k]});
    EXPECT_LT(off, 40) << "the ball at " << screen.x << "," << screen.y;
    if (++checked == 5) break;
  }
  EXPECT_EQ(checked, 5);

  // An open popup: a toast, drawn over the board, its text readable.
  QOR::ZEMORA_ToastView::Show("Saved", 2.0f);
  StepSeconds(0.6f);
  auto popup = Shoot("popup.png");
  ExpectNotBlank(*popup, "popup");
  auto* toast = engine::FindObjectOfType<QOR::ZEMORA_ToastView>();
  ASSERT_NE(toast, nullptr);
  auto* panel = dynamic_cast<engine::RectTransform*>(toast->toast);
  const engine::Vector2 middle = ScreenCentre(panel);
  int light = 0;
  for (int x = static_cast<int>(middle.x) - 150; x < static_cast<int>(middle.x) + 150; ++x) {
    const engine::Color32 c = At(*popup, engine::Vector2{static_cast<float>(x), middle.y});
    light += c.r > 200 && c.g > 200 && c.b > 200;
  }
  EXPECT_GT(light, 10) << "the toast's white text";
  const engine::Color32 shade = At(*popup, engine::Vector2{middle.x - panel->rect().width * 0.45f, middle.y});
  EXPECT_LT(shade.r + shade.g + shade.b, 150) << "the toast's dark panel";
}

}  // namespace
}  // namespace zemora::screens

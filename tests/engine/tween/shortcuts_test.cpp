/*
 * Runs the transform shortcuts (move, scale, punch and rotate) on real game objects and reads the
 * transform back after stepping frames, at 60 per second. It also covers the link between a tween
 * and its object, and the handle returned for a null transform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Members are built in the order declared: the engine comes first so that it is alive when the
// object is created, and the transform is taken from that object.
class ShortcutsTest : public ::testing::Test {
 protected:
  Engine engine_;
  GameObject* go_ = GameObject::Create("piece");
  Transform* t_ = go_->transform();
};

TEST_F(ShortcutsTest, MovesAndScalesReachTheirEnds) {
  GameObject* parent = GameObject::Create("board");
  parent->transform()->set_localPosition({10, 0, 0});
  t_->SetParent(parent->transform(), false);
  t_->set_localPosition({3, 1, 2});
  GameObject* other = GameObject::Create("other");

  // DOMove aims at a world position. The parent sits at x = 10, so world x = 20 must come out as
  // local x = 10.
  DOMove(t_, {20, 5, 0}, 0.5f);
  DOScale(t_, 2.0f, 0.5f);
  DOLocalMoveY(other->transform(), 7, 0.5f);
  engine_.StepFrames(40);
  EXPECT_EQ(t_->position(), (Vector3{20, 5, 0}));
  EXPECT_EQ(t_->localPosition(), (Vector3{10, 5, 0}));
  EXPECT_EQ(t_->localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(other->transform()->localPosition(), (Vector3{0, 7, 0}));

  DOLocalMove(t_, {1, 2, 3}, 0.5f).SetEase(Ease::Linear);
  engine_.StepFrames(15);
  // Fifteen of 30 frames are done, so x is half way from 10 to 1.
  EXPECT_NEAR(t_->localPosition().x, 5.5f, 1e-3);
  engine_.StepFrames(20);
  EXPECT_EQ(t_->localPosition(), (Vector3{1, 2, 3}));
}

TEST_F(ShortcutsTest, LocalMoveYKeepsTheOtherAxes) {
  t_->set_localPosition({3, 1, 2});
  DOLocalMoveY(t_, 7, 0.5f).OnUpdate([this] {
    Vector3 p = t_->localPosition();
    t_->set_localPosition({p.x + 1, p.y, p.z});  // something else moves x meanwhile
  });
  engine_.StepFrames(5);
  // The callback adds 1 to x in each of five frames, 3 + 5 = 8. A tween that wrote back a whole
  // captured vector would undo those additions.
  EXPECT_EQ(t_->localPosition().x, 8.0f);
  EXPECT_EQ(t_->localPosition().z, 2.0f);
}

TEST_F(ShortcutsTest, PunchScaleSwingsAndReturnsToTheStart) {
  struct Case {
    float elasticity;
    bool dips_below_start;
  };
  // With elasticity 1 the swing also goes below the starting scale of 2; with 0 it stays at or
  // above it. Both cases must end exactly on the start.
  for (Case c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.elasticity);
    Engine engine;
    Transform* t = GameObject::Create("piece")->transform();
    t->set_localScale({2, 2, 2});
    DOPunchScale(t, {1, 1, 0}, 0.5f, 10, c.elasticity);
    float lo = 2, hi = 2;
    for (int i = 0; i < 40; ++i) {
      engine.StepFrames(1);
      lo = std::min(lo, t->localScale().x);
      hi = std::max(hi, t->localScale().x);
      EXPECT_EQ(t->localScale().z, 2.0f);
    }
    EXPECT_GT(hi, 2.4f);
    EXPECT_EQ(lo < 1.99f, c.dips_below_start);
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
  }
}

TEST_F(ShortcutsTest, RotateBeyond360GoesTheFullWay) {
  float last = 0, biggest_step = 0;
  bool monotonic = true;
  // 720 degrees over 60 frames is 12 per frame. A limit of 13 catches a jump where the angle
  // wraps, and the check against the last value catches a fall back to zero.
  DOLocalRotate(t_, {0, 0, 720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear).OnUpdate([&] {
    float z = t_->localEulerAngles().z;
    monotonic = monotonic && z >= last;
    biggest_step = std::max(biggest_step, z - last);
    last = z;
  });
  engine_.StepFrames(30);
  EXPECT_NEAR(t_->localEulerAngles().z, 360, 0.1f);
  engine_.StepFrames(31);
  EXPECT_EQ(t_->localEulerAngles().z, 720.0f);
  EXPECT_TRUE(monotonic);
  EXPECT_LT(biggest_step, 13.0f);
}

TEST_F(ShortcutsTest, FastRotateTakesTheShortWay) {
  // The default mode treats 270 as -90, the shorter turn, so half way is -45.
  DOLocalRotate(t_, {0, 0, 270}, 1).SetEase(Ease::Linear);
  engine_.StepFrames(30);
  EXPECT_NEAR(t_->localEulerAngles().z, -45, 0.1f);
  engine_.StepFrames(31);
  EXPECT_NEAR(t_->localEulerAngles().z, -90, 1e-3);
}

TEST_F(ShortcutsTest, DiesWithItsObjectWithoutTouchingIt) {
  Tween t = DOLocalMove(t_, {10, 0, 0}, 1);
  engine_.StepFrames(10);
  Destroy(go_);
  engine_.StepFrames(1);
  EXPECT_FALSE(t.IsActive());
  engine_.StepFrames(30);  // ASan flags any write into the torn-down transform
}

// A null transform is reported in the log, and the caller still gets a handle it can query.
TEST_F(ShortcutsTest, NullTransformGivesAnInactiveTween) {
  LogCapture log;
  EXPECT_FALSE(DOScale(nullptr, 2.0f, 1).IsActive());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "transform"));
}

// A UI-style fade: a generic float tween linked to its object.
TEST_F(ShortcutsTest, GenericFloatTweenWithLinkForUi) {
  float alpha = 1;
  Tween t = Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.25f).SetLink(go_);
  engine_.StepFrames(20);
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace

/*
 * Pins the value types and settings records of the align tool: their defaults, equality, hash
 * codes and the side effects of their setters. Most checks need no engine; one is created where
 * random values are drawn or a game object is made.
 */
#include <gtest/gtest.h>

#include "app/align/TransformAlignTool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using namespace QOR::TransformAlignTool;

TEST(AlignToolTest, RangeBoundsDragEachOther) {
  Range r(2, 5);
  // Setting one bound past the other drags the other along, so min never ends up above max: 2..5
  // becomes 7..7, then -3..-3.
  r.set_min(7);
  EXPECT_EQ(r.min(), 7);
  EXPECT_EQ(r.max(), 7);
  r.set_max(-3);
  EXPECT_EQ(r.min(), -3);
  EXPECT_EQ(r.max(), -3);
  r.set_max(-3);
  EXPECT_EQ(r, Range(-3, -3));
  EXPECT_NE(Range(1, 2), Range(1, 3));
  EXPECT_EQ(Range(), Range(-1, 1));

  engine::Engine engine;
  for (const Range& range : {Range(2, 5), Range(5, 2), Range(4, 4)}) {
    for (int i = 0; i < 50; ++i) {
      float v = range.randomValue();
      // One range is given as 5, 2, so the check sorts the bounds itself and does not rely on min
      // being the smaller.
      EXPECT_GE(v, std::min(range.min(), range.max()));
      EXPECT_LE(v, std::max(range.min(), range.max()));
    }
  }
  Range3 r3({0, 1, 2}, {3, 4, 5});
  // The dragging works per axis: x was 0..3 and becomes 9..9, while y and z keep their maxima of 4
  // and 5.
  r3.set_min({9, 1, 2});
  EXPECT_EQ(r3.x, Range(9, 9));
  EXPECT_EQ(r3.max(), (engine::Vector3{9, 4, 5}));
}

TEST(AlignToolTest, HashesWrapAndAgreeWithEquality) {
  EXPECT_EQ(Range(-1, 1).GetHashCode(), 1002715194);
  EXPECT_EQ(Range(2, 5).GetHashCode(), 1365522490);
  EXPECT_EQ(Range(0, 0).GetHashCode(), -792446918);
  // The two zeros compare equal but differ in their sign bit, so a hash over the raw bits would
  // break the rule that equal ranges hash equally.
  EXPECT_EQ(Range(-0.0f, 0).GetHashCode(), Range(0, -0.0f).GetHashCode()) << "-0 and +0 are equal and hash equally";
  EXPECT_EQ(Range(-0.0f, 0), Range(0, 0));
  Range3 r3;
  r3.x = Range(-1, 1);
  r3.y = Range(2, 5);
  r3.z = Range(0, 0);
  EXPECT_EQ(r3.GetHashCode(), -128658986);
}

TEST(AlignToolTest, SignedAxes) {
  SignedAxis down = SignedAxis::From(SignedAxis::DOWN);
  EXPECT_EQ(down, SignedAxis(Axis::Y, -1));
  EXPECT_EQ(down.GetHashCode(), 3);
  EXPECT_EQ(SignedAxis::From(SignedAxis::RIGHT).GetHashCode(), 0);
  ASSERT_NE(SignedAxis::FromVector({0, 1, 0}), nullptr);
  EXPECT_EQ(*SignedAxis::FromVector({0, 1, 0}), SignedAxis(Axis::Y, 1));
  // A vector along two axes has no signed axis and gives null, so callers must check before they
  // dereference.
  EXPECT_EQ(SignedAxis::FromVector({1, 1, 0}), nullptr);
  EXPECT_EQ(SignedAxis::_dictionary().size(), 6u);
  EXPECT_EQ(lowestVector.x, -3.4028235e38f);
  EXPECT_EQ(highestVector.z, std::numeric_limits<float>::max());
}

TEST(AlignToolTest, RecordDefaultsAndSideEffects) {
  IncrementAxisSettings inc;
  EXPECT_EQ(inc.rect, (engine::Rect{0, 0, 1, 1}));
  EXPECT_TRUE(inc.enabled);
  EXPECT_EQ(inc.curve.keys, (std::vector<Keyframe>{{0, 0}, {1, 0}}));
  IncrementSettings incs;
  EXPECT_EQ(incs.orderMode, OrderMode::HIERARCHY_ORDER);
  EXPECT_EQ(incs.incrementMode, IncrementMode::CONSTANT_DELTA);
  incs.set_delta({1, 2, 3});
  EXPECT_EQ(incs.y.delta, 2);

  ArrangeSettings arrange;
  EXPECT_EQ(arrange.sortOrder(), SortOrder::POSITION);
  EXPECT_EQ(arrange.z.axisIndex, 2);
  EXPECT_EQ(arrange.x.spacingReference, SpacingReference::BIGGEST_OBJECT);
  EXPECT_EQ(arrange.x.alignment, Bound::CENTER);
  EXPECT_EQ(arrange.boundsSource, BoundsSource::BOUNDING_BOX);
  EXPECT_EQ(arrange.reference, AlignReference::SELECTION);
  arrange.x.valueB = 4;
  arrange.x.set_switchB(true);
  EXPECT_EQ(arrange.x.valueB, 0) << "switching B on clears its value";
  arrange.x.axisIndex = 2;
  arrange.y.countA = 5;
  arrange.set_sortOrder(SortOrder::SELECTION);
  EXPECT_EQ(arrange.x.axisIndex, 2);
  // Choosing POSITION restores each axis's own index and its count, discarding the 2 and the 5 set
  // above; choosing SELECTION left the index alone.
  arrange.set_sortOrder(SortOrder::POSITION);
  EXPECT_EQ(arrange.x.axisIndex, 0);
  EXPECT_EQ(arrange.y.countA, 1);

  EXPECT_FLOAT_EQ(StepAxisSettings{}.value, 0.1f);
  EXPECT_EQ(RandomAxisSettings{}.range, Range(-1, 1));
  EXPECT_EQ(RandomizeSettings{}.value, 1);
  SurfacePlacementSettings surface;
  EXPECT_EQ(surface.space, Space::Self);
  EXPECT_EQ(surface.directionA, kDown);
  EXPECT_EQ(surface.layers.value, -1);

  engine::Engine engine;
  CircleSettings circle;
  EXPECT_EQ(circle.centerMode(), CenterMode::SELECTION_CENTER);
  EXPECT_EQ(circle.centerTransform(), nullptr);
  EXPECT_EQ(circle.valueB, 360);
  EXPECT_EQ(circle.directionB, kRight);
  EXPECT_TRUE(circle.switchD);
  EXPECT_FALSE(circle.switchE);
  // Setting the mode it already has counts as no update. The new mode and the new transform then
  // count one each, which makes 2.
  circle.set_centerMode(CenterMode::SELECTION_CENTER);
  EXPECT_EQ(circle.derivedUpdates(), 0);
  circle.set_centerMode(CenterMode::CUSTOM_POSITION);
  circle.set_centerTransform(engine::GameObject::Create("C")->transform());
  EXPECT_EQ(circle.derivedUpdates(), 2);
}

}  // namespace

/*
 * Samples EaseEvaluate at its ends, middle and mirrored points, looping over lists of Ease values
 * and tracing the enum number so that a failure names the curve.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using engine::Ease;
using engine::EaseEvaluate;

namespace {

// A new Ease has to be added here by hand, or the end point test will not cover it.
const std::vector<Ease> kAllEases = {
    Ease::Linear,     Ease::InQuad,  Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,
    Ease::InOutCubic, Ease::InQuint, Ease::OutQuint,  Ease::InOutQuint, Ease::InBack,     Ease::OutBack,
    Ease::InSine,     Ease::OutSine, Ease::InOutSine, Ease::OutBounce,  Ease::OutElastic,
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(EaseEvaluate(ease, 0), 0.0f);
    EXPECT_EQ(EaseEvaluate(ease, 1), 1.0f);
    // Outside the range is clamped, so an overshooting clock cannot overshoot the value.
    EXPECT_EQ(EaseEvaluate(ease, -0.5f), 0.0f);
    // It is the time that is clamped, not the result: InBack and OutBack are expected to leave the
    // range 0 to 1 midway.
    EXPECT_EQ(EaseEvaluate(ease, 1.5f), 1.0f);
  }
}

TEST(EaseTest, MidpointValues) {
  const float root_half = std::sqrt(0.5f);
  // For example, OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InQuint is 0.5 to the fifth, 1/32.
  const std::vector<std::pair<Ease, float>> cases = {
      {Ease::Linear, 0.5f},          {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},      {Ease::InQuint, 1.0f / 32},    {Ease::OutQuint, 31.0f / 32},
      {Ease::InOutQuint, 0.5f},      {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InSine, 1 - root_half}, {Ease::OutSine, root_half},    {Ease::InOutSine, 0.5f},
      {Ease::OutBounce, 0.765625f},  {Ease::OutElastic, 1.015625f},
  };
  for (auto [ease, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_NEAR(EaseEvaluate(ease, 0.5f), expected, 1e-5f);
  }
}

TEST(EaseTest, InOutEasesAreSymmetric) {
  for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuint, Ease::InOutSine}) {
    SCOPED_TRACE(static_cast<int>(ease));
    // Mirrored times must add up to 1. For InOutQuad, 0.2 gives 0.08 and 0.8 gives 0.92.
    EXPECT_NEAR(EaseEvaluate(ease, 0.2f) + EaseEvaluate(ease, 0.8f), 1.0f, 1e-5f);
  }
}

}  // namespace

#pragma once

namespace engine {

// The shape of a tween's progress over time.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuint,
  OutQuint,
  InOutQuint,
  InBack,
  OutBack,
  InSine,
  OutSine,
  InOutSine,
  OutBounce,
  OutElastic,
};

// Eased progress for t in [0, 1]; t is clamped, and the endpoints are exact
// (0 and 1) so that a finished tween lands on its end value.
float EaseEvaluate(Ease ease, float t);

}  // namespace engine

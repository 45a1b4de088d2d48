/*
 * Maps linear progress to eased progress. EaseEvaluate settles the endpoints and NaN first, so the
 * curves in Evaluate see only values strictly between 0 and 1. They compute in double and are
 * narrowed to float once, at the end.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Sets how far the Back curves overshoot; their results leave [0, 1] on the way.
constexpr double kBack = 1.70158;

double Pow(double x, int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

double In(double t, int n) { return Pow(t, n); }
double Out(double t, int n) { return 1 - Pow(1 - t, n); }
// Both halves meet at t = 0.5: for n = 2, 2 * 0.25 and 1 - 1 / 2 both give 0.5.
double InOut(double t, int n) { return t < 0.5 ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2; }

// Four parabolas that meet at height 1. The second has its low point of 0.75 at t = 1.5 / 2.75.
double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// At t = 1 this formula gives about 1.0005, so the exact end relies on the clamp in EaseEvaluate.
double OutElastic(double t) { return std::pow(2.0, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1; }

double Evaluate(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return In(t, 2);
    case Ease::OutQuad:
      return Out(t, 2);
    case Ease::InOutQuad:
      return InOut(t, 2);
    case Ease::InCubic:
      return In(t, 3);
    case Ease::OutCubic:
      return Out(t, 3);
    case Ease::InOutCubic:
      return InOut(t, 3);
    case Ease::InQuint:
      return In(t, 5);
    case Ease::OutQuint:
      return Out(t, 5);
    case Ease::InOutQuint:
      return InOut(t, 5);
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * Pow(t - 1, 2);
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::OutElastic:
      return OutElastic(t);
  }
  return t;
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN reads as the start
  if (t >= 1) return 1;
  return static_cast<float>(Evaluate(ease, t));
}

}  // namespace engine

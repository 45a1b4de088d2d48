#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
  Fast,           // the shortest way, never more than 180 degrees an axis
  FastBeyond360,  // the full way: 0 -> 720 is two turns
};

// Tweens of a transform. Each is linked to the transform, so it dies with
// its object. A null transform gives an inactive tween.
Tween DOLocalMove(Transform* transform, Vector3 endValue, float duration);
Tween DOLocalMoveY(Transform* transform, float endValue, float duration);
Tween DOMove(Transform* transform, Vector3 endValue, float duration);
Tween DOScale(Transform* transform, Vector3 endValue, float duration);
Tween DOScale(Transform* transform, float endValue, float duration);
// Shakes the scale toward punch and back, vibrato times, ending at the start
// scale. elasticity (0..1) is how far each swing goes back past the start.
Tween DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOLocalRotate(Transform* transform, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);

}  // namespace engine

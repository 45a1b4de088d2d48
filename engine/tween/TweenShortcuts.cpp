#include "engine/tween/TweenShortcuts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"

namespace engine {
namespace {

using tween_detail::MakeValueTween;
using tween_detail::ValueTween;

template <class T>
Tween Linked(Transform* transform, const std::shared_ptr<ValueTween<T>>& tween) {
  if (!tween) return Tween();
  tween->linked = true;
  tween->link = Handle<Object>(transform);
  return Tween(tween);
}

bool Check(Transform* transform) {
  if (!transform) Log::Error("a transform tween needs a transform");
  return transform != nullptr;
}

std::shared_ptr<ValueTween<Vector3>> LocalEuler(Transform* t, Vector3 end, float duration) {
  return MakeValueTween<Vector3>([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->set_localEulerAngles(v); },
                                 end, duration);
}

// The same angle, moved within 180 degrees of from.
float Nearest(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d;
}

// Swings that shrink to nothing at p = 1; the ones against punch scaled by elasticity.
float PunchWave(float p, int vibrato, float elasticity) {
  float wave = std::sin(p * static_cast<float>(vibrato) * Mathf::PI);
  if (wave < 0) wave *= elasticity;
  return (1 - p) * wave;
}

}  // namespace

Tween DOLocalMove(Transform* transform, Vector3 endValue, float duration) {
  if (!Check(transform)) return Tween();
  return Linked(transform, MakeValueTween<Vector3>([transform] { return transform->localPosition(); },
                                                   [transform](Vector3 v) { transform->set_localPosition(v); },
                                                   endValue, duration));
}

Tween DOLocalMoveY(Transform* transform, float endValue, float duration) {
  if (!Check(transform)) return Tween();
  auto set_y = [transform](float y) {
    Vector3 p = transform->localPosition();
    p.y = y;
    transform->set_localPosition(p);
  };
  return Linked(transform,
                MakeValueTween<float>([transform] { return transform->localPosition().y; }, set_y, endValue, duration));
}

Tween DOMove(Transform* transform, Vector3 endValue, float duration) {
  if (!Check(transform)) return Tween();
  return Linked(transform,
                MakeValueTween<Vector3>([transform] { return transform->position(); },
                                        [transform](Vector3 v) { transform->set_position(v); }, endValue, duration));
}

Tween DOScale(Transform* transform, Vector3 endValue, float duration) {
  if (!Check(transform)) return Tween();
  return Linked(transform,
                MakeValueTween<Vector3>([transform] { return transform->localScale(); },
                                        [transform](Vector3 v) { transform->set_localScale(v); }, endValue, duration));
}

Tween DOScale(Transform* transform, float endValue, float duration) {
  return DOScale(transform, Vector3(endValue, endValue, endValue), duration);
}

Tween DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!Check(transform)) return Tween();
  auto tween = MakeValueTween<Vector3>([transform] { return transform->localScale(); },
                                       [transform](Vector3 v) { transform->set_localScale(v); }, punch, duration);
  if (tween) {
    vibrato = std::max(1, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    tween->evaluate = [punch, vibrato, elasticity](const Vector3& start, const Vector3&, float eased) {
      return start + punch * PunchWave(eased, vibrato, elasticity);
    };
  }
  return Linked(transform, tween);
}

Tween DOLocalRotate(Transform* transform, Vector3 endValue, float duration, RotateMode mode) {
  if (!Check(transform)) return Tween();
  auto tween = LocalEuler(transform, endValue, duration);
  if (tween && mode == RotateMode::Fast) {
    tween->resolve = [](const Vector3& start, const Vector3& target) {
      return Vector3(Nearest(start.x, target.x), Nearest(start.y, target.y), Nearest(start.z, target.z));
    };
  }
  return Linked(transform, tween);
}

}  // namespace engine

#pragma once
#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

// Making tweens on the current engine. They advance in FramePhase::Tweens,
// in creation order.
namespace Tweens {

// A tween of a value through a getter and a setter; the value type comes
// from endValue. duration 0 finishes on the first update.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T endValue, float duration);

engine::Sequence Sequence();

// A pre-allocation hint; more tweens than this still work (storage grows).
void SetTweensCapacity(int tweens, int sequences);

}  // namespace Tweens

extern template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
extern template Tween Tweens::To<double>(std::function<double()>, std::function<void(double)>, double, float);
extern template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
extern template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
extern template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

}  // namespace engine

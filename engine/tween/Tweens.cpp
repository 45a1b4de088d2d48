#include "engine/tween/Tweens.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenService.h"

namespace engine {

template <TweenValue T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                 T endValue, float duration) {
  return Tween(tween_detail::MakeValueTween<T>(std::move(getter), std::move(setter), endValue, duration));
}

template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<double>(std::function<double()>, std::function<void(double)>, double, float);
template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

engine::Sequence Tweens::Sequence() {
  auto* service = tween_detail::TweenService::Current();
  if (!service) return engine::Sequence();
  auto core = std::make_shared<tween_detail::SequenceCore>();
  service->Register(core);
  return engine::Sequence(core);
}

void Tweens::SetTweensCapacity(int tweens, int sequences) {
  if (auto* service = tween_detail::TweenService::Current()) service->SetCapacity(tweens, sequences);
}

}  // namespace engine

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

// The current engine's tweens and sequences, stepped in FramePhase::Tweens
// in creation order. Tweens placed in a sequence leave it.
class TweenService final : public EngineService {
 public:
  static constexpr ServiceOrder kOrder = ServiceOrder::Tweens;
  // The current engine's; nullptr (logged) when there is no engine.
  static TweenService* Current();

  void OnPhase(FramePhase phase) override;
  void Register(std::shared_ptr<TweenCore> core);
  void SetCapacity(int tweens, int sequences);

 private:
  void Compact();
  void Reserve();

  std::vector<std::shared_ptr<TweenCore>> live_;
  int tween_capacity_ = 200;
  int sequence_capacity_ = 50;
  int tweens_ = 0;
  int sequences_ = 0;
  bool told_growth_ = false;
};

// A registered value tween, or nullptr (logged) when it cannot be made.
template <class T>
std::shared_ptr<ValueTween<T>> MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end,
                                              float duration) {
  if (!getter || !setter) {
    Log::Error("a tween needs a getter and a setter");
    return nullptr;
  }
  TweenService* service = TweenService::Current();
  if (!service) return nullptr;
  auto tween = std::make_shared<ValueTween<T>>();
  tween->getter = std::move(getter);
  tween->setter = std::move(setter);
  tween->end = end;
  tween->duration = duration > 0 ? duration : 0;  // also turns NaN into 0
  service->Register(tween);
  return tween;
}

}  // namespace engine::tween_detail

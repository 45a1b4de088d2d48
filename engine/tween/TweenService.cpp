#include "engine/tween/TweenService.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"

namespace engine::tween_detail {

TweenService* TweenService::Current() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) {
    Log::Error("tweens need an engine; none exists");
    return nullptr;
  }
  return &engine->Service<TweenService>();
}

void TweenService::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  const float dt = Time::deltaTime();
  const float unscaled_dt = Time::unscaledDeltaTime();
  // Tweens made during the pass start next frame; the list may grow under us.
  const std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<TweenCore> core = live_[i];  // a callback may kill it mid-step
    if (core->nested) continue;
    core->Step(core->unscaled ? unscaled_dt : dt);
  }
  Compact();
}

void TweenService::Register(std::shared_ptr<TweenCore> core) {
  int& count = core->IsSequence() ? sequences_ : tweens_;
  int& capacity = core->IsSequence() ? sequence_capacity_ : tween_capacity_;
  ++count;
  if (count > capacity) {
    if (!told_growth_) {
      told_growth_ = true;
      Log::Info("tween capacity (" + std::to_string(tween_capacity_) + " tweens, " +
                std::to_string(sequence_capacity_) + " sequences) exceeded; growing");
    }
    capacity *= 2;
    Reserve();
  }
  live_.push_back(std::move(core));
}

void TweenService::SetCapacity(int tweens, int sequences) {
  tween_capacity_ = std::max(1, tweens);
  sequence_capacity_ = std::max(1, sequences);
  Reserve();
}

void TweenService::Reserve() {
  live_.reserve(static_cast<std::size_t>(tween_capacity_) + static_cast<std::size_t>(sequence_capacity_));
}

void TweenService::Compact() {
  auto gone = std::stable_partition(live_.begin(), live_.end(),
                                    [](const auto& core) { return !core->killed && !core->nested; });
  for (auto it = gone; it != live_.end(); ++it) --((*it)->IsSequence() ? sequences_ : tweens_);
  live_.erase(gone, live_.end());
}

}  // namespace engine::tween_detail

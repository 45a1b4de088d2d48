#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine::tween_detail {

void TweenCore::Step(float dt) {
  if (killed) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  if (!playing || completed) return;
  Advance(dt);
}

void TweenCore::Kill() {
  if (killed) return;
  killed = true;
  playing = false;
  ++version;
  OnKilled();
  if (on_kill) Guarded("OnKill", on_kill);
}

void TweenCore::AfterRender(bool at_end) {
  if (killed) return;
  const auto v = version;
  if (on_update) Guarded("OnUpdate", on_update);
  if (killed || version != v || !at_end || completed) return;
  completed = true;
  if (on_complete) Guarded("OnComplete", on_complete);
  // OnComplete may have restarted or killed it.
  if (killed || version != v) return;
  if (auto_kill && !nested) Kill();
}

bool TweenerCore::Goto(float t) {
  if (killed) return false;
  if (TargetGone()) {
    Kill();
    return false;
  }
  if (t < delay && !started) return false;
  if (!started) {
    started = true;
    if (!Startup()) {
      Kill();
      return false;
    }
  }
  const float local = std::max(0.0f, t - delay);
  const bool at_end = loops >= 0 && local >= duration * static_cast<float>(loops);
  int loop = 0;
  float frac = 1;
  if (at_end) {
    loop = loops - 1;
  } else if (duration > 0) {
    loop = static_cast<int>(std::floor(local / duration));
    frac = std::min(1.0f, (local - static_cast<float>(loop) * duration) / duration);
  }
  if (loop_type == LoopType::Yoyo && loop % 2 == 1) frac = 1 - frac;
  Apply(EaseEvaluate(ease, frac));
  if (killed) return true;
  AfterRender(at_end);
  return true;
}

void TweenerCore::Rewind() {
  if (started && !killed) Apply(EaseEvaluate(ease, 0));
}

void TweenerCore::Advance(float dt) {
  elapsed += dt;
  Goto(elapsed);
  if (loops >= 0 || duration <= 0) return;
  // Forever: keep the clock small, by whole yoyo periods so the direction holds.
  const float period = 2 * duration;
  const float local = elapsed - delay;
  if (local >= period) elapsed -= period * std::floor(local / period);
}

void TweenerCore::Complete() {
  if (killed || completed || loops < 0 || in_complete_) return;
  in_complete_ = true;
  ++version;
  elapsed = FullDuration();
  Goto(elapsed);
  in_complete_ = false;
}

void TweenerCore::Restart() {
  if (killed) return;
  ++version;
  Rewind();
  elapsed = 0;
  completed = false;
  playing = true;
}

}  // namespace engine::tween_detail

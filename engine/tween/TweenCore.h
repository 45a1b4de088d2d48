#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::tween_detail {

// Runs a user callback (or getter, setter) under catch-and-log.
template <class F>
bool Guarded(const char* where, F&& f) {
  return CatchAndLog([where] { return std::string("tween ") + where; }, std::forward<F>(f));
}

// What tweens and sequences share: settings, callbacks, play state.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  float delay = 0;
  int loops = 1;  // -1: forever
  LoopType loop_type = LoopType::Restart;
  bool unscaled = false;
  bool auto_kill = true;
  bool linked = false;
  Handle<Object> link;
  std::function<void()> on_update, on_complete, on_kill;

  bool playing = true;
  bool killed = false;
  bool completed = false;
  bool started = false;  // has run past its delay (a tween: captured its start)
  bool nested = false;   // placed in a sequence, which drives it
  float elapsed = 0;     // seconds since start or restart, delay included
  // Bumped by Kill, Complete and Restart so that a step in progress notices
  // that a callback re-entered and stops.
  std::uint32_t version = 0;

  virtual bool IsSequence() const { return false; }
  bool TargetGone() const { return linked && !link; }
  bool Alive() const { return !killed && !TargetGone(); }

  // One step of dt seconds, by the service.
  void Step(float dt);
  void Kill();
  virtual void Complete() = 0;
  virtual void Restart() = 0;

 protected:
  virtual void Advance(float dt) = 0;
  virtual void OnKilled() {}
  // OnUpdate, then OnComplete and auto-kill when the last loop ended.
  void AfterRender(bool at_end);
  bool in_complete_ = false;
};

// A tween of one value; the value type lives in ValueTween<T>.
class TweenerCore : public TweenCore {
 public:
  float duration = 0;
  Ease ease = Ease::OutQuad;
  bool relative = false;

  // Seconds of one pass through it, delay and loops included (one loop if infinite).
  float FullDuration() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
  // Shows the tween t seconds after its start (delay included); captures the
  // start on the first call past the delay. Returns whether it rendered.
  bool Goto(float t);
  // Back to the start value, without callbacks.
  void Rewind();
  void Complete() override;
  void Restart() override;

 protected:
  void Advance(float dt) override;
  // Reads the start value; false when the getter failed.
  virtual bool Startup() = 0;
  virtual void Apply(float eased) = 0;
};

template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
template <>
inline Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
template <class T>
T Add(const T& a, const T& b) {
  return a + b;
}
template <>
inline Color Add(const Color& a, const Color& b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <class T>
class ValueTween final : public TweenerCore {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  T end{};
  // Shortcuts whose path is not a straight line replace these: the target
  // from the start (shortest rotation) and the value at an eased progress (punch).
  std::function<T(const T& start, const T& target)> resolve;
  std::function<T(const T& start, const T& target, float eased)> evaluate;

  T start{};
  T target{};

 protected:
  bool Startup() override {
    if (!Guarded("getter", [&] { start = getter(); })) return false;
    target = relative ? Add(start, end) : end;
    if (resolve) target = resolve(start, target);
    return true;
  }
  void Apply(float eased) override {
    if (TargetGone()) {
      Kill();
      return;
    }
    T value;
    if (evaluate) {
      value = evaluate(start, target, eased);
    } else {
      value = eased == 1 ? target : Lerp(start, target, eased);  // lands exactly on the end
    }
    Guarded("setter", [&] { setter(value); });
  }
};

}  // namespace engine::tween_detail

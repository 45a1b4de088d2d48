#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class Object;

namespace tween_detail {
class TweenCore;
}

enum class LoopType {
  Restart,  // each loop starts again from the start value
  Yoyo,     // every other loop runs backwards
};

// What tweens and sequences share. A handle: once the tween is killed, or
// its linked target is gone, it reads as inactive and every call is a no-op.
// Setters return the handle so that calls chain.
template <class Self>
class TweenControls {
 public:
  Self& SetDelay(float seconds);
  // loops = -1: forever. 0 counts as 1.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: advances on unscaled time (ignores Time.timeScale).
  Self& SetUpdate(bool unscaled);
  // false: a finished tween stays alive (Restart can replay it) until killed.
  Self& SetAutoKill(bool autoKill);
  // The tween dies with the target; it is checked every step. nullptr unlinks.
  Self& SetLink(GameObject* target);
  Self& SetTarget(Object* target);
  Self& OnUpdate(std::function<void()> callback);
  Self& OnComplete(std::function<void()> callback);
  Self& OnKill(std::function<void()> callback);

  // complete = true: jumps to the end (OnComplete runs) before dying.
  void Kill(bool complete = false);
  // Jumps to the end of the last loop; no effect on infinite loops.
  void Complete();
  void Pause();
  void Play();
  // Back to the start (start values as first captured), delay included, playing.
  void Restart();

  bool IsActive() const;
  bool IsPlaying() const;

  explicit TweenControls(std::weak_ptr<tween_detail::TweenCore> core = {}) : core_(std::move(core)) {}

 protected:
  // The state, if it is alive and may be driven from outside.
  std::shared_ptr<tween_detail::TweenCore> Controllable(const char* what) const;
  std::shared_ptr<tween_detail::TweenCore> Live() const;
  Self& self() { return static_cast<Self&>(*this); }

  std::weak_ptr<tween_detail::TweenCore> core_;
};

class Tween;
class Sequence;
extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;

// A tween of one value from where it is (read on the first update after
// the delay) to an end value.
class Tween : public TweenControls<Tween> {
 public:
  using TweenControls<Tween>::TweenControls;

  Tween& SetEase(Ease ease);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);

 private:
  friend class Sequence;
  std::shared_ptr<tween_detail::TweenCore> Core() const { return core_.lock(); }
};

}  // namespace engine

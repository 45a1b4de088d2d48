/*
 * Implements the handle side of tweens and sequences: each call locks the handle's core and
 * changes it, or does nothing when the core is gone or killed. Calls that affect timing or
 * playback go through Controllable, which also refuses tweens nested in a sequence. Settings such
 * as callbacks, ease and target go through Live and still reach nested tweens.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenCore.h"

namespace engine {

using tween_detail::TweenCore;
using tween_detail::TweenerCore;

// The returned shared pointer keeps the core alive for as long as the caller holds it, even if a
// callback drops it elsewhere.
template <class Self>
std::shared_ptr<TweenCore> TweenControls<Self>::Live() const {
  auto core = core_.lock();
  return core && !core->killed ? core : nullptr;
}

// Only a nested tween causes a warning; a dead handle gives null silently.
template <class Self>
std::shared_ptr<TweenCore> TweenControls<Self>::Controllable(const char* what) const {
  auto core = Live();
  if (core && core->nested) {
    Log::Warning(std::string("a tween in a sequence is driven by it; ") + what + " ignored");
    return nullptr;
  }
  return core;
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
  if (auto core = Controllable("SetDelay")) core->delay = std::max(0.0f, seconds);
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
  if (auto core = Controllable("SetLoops")) {
    // Any negative count becomes -1, meaning forever, and 0 becomes 1, so the stored count is
    // never zero.
    core->loops = loops < 0 ? -1 : std::max(1, loops);
    core->loop_type = type;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaled) {
  if (auto core = Live()) core->unscaled = unscaled;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
  if (auto core = Live()) core->auto_kill = autoKill;
  return self();
}

// Shares its storage with SetTarget, so the later call of the two wins.
template <class Self>
Self& TweenControls<Self>::SetLink(GameObject* target) {
  return SetTarget(target);
}

template <class Self>
Self& TweenControls<Self>::SetTarget(Object* target) {
  if (auto core = Live()) {
    // Null removes the link. The flag is kept beside the handle, so whether a target was set need
    // not be read from the handle.
    core->linked = target != nullptr;
    core->link = Handle<Object>(target);
  }
  return self();
}

// Replaces the previous callback; only one is kept. OnComplete and OnKill do the same.
template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
  if (auto core = Live()) core->on_update = std::move(callback);
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
  if (auto core = Live()) core->on_complete = std::move(callback);
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnKill(std::function<void()> callback) {
  if (auto core = Live()) core->on_kill = std::move(callback);
  return self();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
  auto core = Controllable("Kill");
  if (!core) return;
  // Completion has to come first, because a killed sequence ignores Complete.
  if (complete) core->Complete();
  core->Kill();
}

template <class Self>
void TweenControls<Self>::Complete() {
  if (auto core = Controllable("Complete"); core && !core->TargetGone()) core->Complete();
}

template <class Self>
void TweenControls<Self>::Pause() {
  if (auto core = Controllable("Pause")) core->playing = false;
}

template <class Self>
void TweenControls<Self>::Play() {
  if (auto core = Controllable("Play")) core->playing = true;
}

template <class Self>
void TweenControls<Self>::Restart() {
  if (auto core = Controllable("Restart"); core && !core->TargetGone()) core->Restart();
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
  auto core = core_.lock();
  return core && core->Alive();
}

// Stricter than IsActive: a paused or completed tween can still be active but is not playing.
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
  auto core = core_.lock();
  return core && core->Alive() && core->playing && !core->completed;
}

// The member templates are defined in this source file, so each handle type needs its
// instantiation here to link elsewhere.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// The unchecked cast relies on a Tween handle holding a TweenerCore, never a SequenceCore.
// SetRelative depends on the same rule.
Tween& Tween::SetEase(Ease ease) {
  if (auto core = Live()) static_cast<TweenerCore&>(*core).ease = ease;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto core = Live()) static_cast<TweenerCore&>(*core).relative = relative;
  return *this;
}

}  // namespace engine

/*
 * Forwards the building calls of a Sequence handle to its SequenceCore, which does the checks and
 * keeps the timeline. On a dead handle each call does nothing, and each returns the handle for
 * chaining.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine {

using tween_detail::SequenceCore;
using tween_detail::TweenerCore;

namespace {

// The unchecked cast relies on a Sequence handle holding a SequenceCore. The raw pointer is valid
// only while the caller keeps its shared pointer.
SequenceCore* AsSequence(const std::shared_ptr<tween_detail::TweenCore>& core) {
  return static_cast<SequenceCore*>(core.get());
}

std::shared_ptr<TweenerCore> AsTweener(std::shared_ptr<tween_detail::TweenCore> core) {
  return std::static_pointer_cast<TweenerCore>(std::move(core));
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  if (auto core = Live()) AsSequence(core)->Place(AsSequence(core)->duration(), AsTweener(tween.Core()), true);
  return *this;
}

// Passes false so the remembered time stays put: after appending a 2 second tween and then
// another, each Join lands at 2.
Sequence& Sequence::Join(const Tween& tween) {
  if (auto core = Live()) AsSequence(core)->Place(AsSequence(core)->last_tween_at(), AsTweener(tween.Core()), false);
  return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
  if (auto core = Live()) AsSequence(core)->Place(atTime, AsTweener(tween.Core()), true);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto core = Live()) AsSequence(core)->PlaceCallback(AsSequence(core)->duration(), std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (auto core = Live()) AsSequence(core)->PlaceCallback(atTime, std::move(callback));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto core = Live()) AsSequence(core)->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto core = Live()) AsSequence(core)->Prepend(seconds);
  return *this;
}

}  // namespace engine

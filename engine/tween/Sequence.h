#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, callbacks and intervals, made by Tweens::Sequence().
// It plays on creation unless paused. The tweens placed in it are driven by
// it and no longer on their own. It can be filled until its first update.
// Each pass (loop or Restart) fires the callbacks at its start again and
// replays its tweens from the start values they read on the first pass.
// Complete() jumps to the end without firing the callbacks on the way.
class Sequence : public TweenControls<Sequence> {
 public:
  using TweenControls<Sequence>::TweenControls;

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  // At the time of the tween placed last.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atTime, const Tween& tween);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);
  Sequence& AppendInterval(float seconds);
  // Moves everything already placed later by seconds.
  Sequence& PrependInterval(float seconds);
};

}  // namespace engine

#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

// A timeline of tweens and callbacks, each at a time from its start.
class SequenceCore final : public TweenCore {
 public:
  struct Item {
    float at = 0;
    float full = 0;  // a tween's span, its own delay and loops included
    std::shared_ptr<TweenerCore> tween;
    std::function<void()> callback;
    float last_local = -1;  // the tween's time last shown in this pass; -1: not yet
  };

  bool IsSequence() const override { return true; }

  // Placement; each refuses (with a warning) once the sequence has started.
  void Place(float at, std::shared_ptr<TweenerCore> tween, bool remember_time);
  void PlaceCallback(float at, std::function<void()> callback);
  void AddInterval(float seconds);
  void Prepend(float seconds);
  float duration() const { return duration_; }
  float last_tween_at() const { return last_tween_at_; }

  void Complete() override;
  void Restart() override;

 protected:
  void Advance(float dt) override;
  void OnKilled() override;

 private:
  bool Editable() const;
  void Insert(Item item);
  // Shows the timeline between two times of the current pass (forward
  // times; a yoyo pass mirrors them). Returns false when a callback
  // re-entered (kill, restart, complete) and the step must stop.
  bool RunPass(float from, float to, bool fire_callbacks);
  void BeginPass();
  void ResetItems(bool forward, bool rewind);

  std::vector<Item> items_;  // by time, then by placement order
  float duration_ = 0;
  float last_tween_at_ = 0;
  int pass_ = 0;  // loops finished
  float pass_time_ = 0;
  bool fresh_ = true;  // nothing of this pass shown yet: callbacks at its start still due
};

}  // namespace engine::tween_detail

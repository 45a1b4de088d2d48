/*
 * Plays a sorted list of tweens and callbacks as one timeline. Placement fills the list before the
 * start; Advance then cuts each time step into passes, and RunPass shows the part of a pass that
 * was covered. Tween code and callbacks may kill, restart or complete the sequence while it is
 * stepping, so a changed version tells the running step to stop.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine::tween_detail {
namespace {

// Far more passes than any frame needs; stops a tiny looping sequence from
// spinning within one step.
constexpr int kMaxPassesPerStep = 10000;

}  // namespace

// Elapsed time counts too, so a sequence still waiting out its delay is already closed to changes.
bool SequenceCore::Editable() const {
  if (killed) return false;
  if (started || elapsed > 0) {
    Log::Warning("a sequence cannot be changed after it started");
    return false;
  }
  return true;
}

// upper_bound puts an item behind those with the same time, which keeps placement order. The
// duration is updated first because the item is moved from afterwards.
void SequenceCore::Insert(Item item) {
  auto pos = std::upper_bound(items_.begin(), items_.end(), item.at,
                              [](float at, const Item& other) { return at < other.at; });
  duration_ = std::max(duration_, item.at + item.full);
  items_.insert(pos, std::move(item));
}

void SequenceCore::Place(float at, std::shared_ptr<TweenerCore> tween, bool remember_time) {
  if (!Editable()) return;
  if (!tween || !tween->Alive()) {
    Log::Warning("a dead tween cannot be placed in a sequence");
    return;
  }
  if (tween->nested) {
    Log::Warning("a tween can be placed in one sequence only");
    return;
  }
  if (tween->started || tween->elapsed > 0) {
    Log::Warning("a tween that already runs cannot be placed in a sequence");
    return;
  }
  // An endless tween would have no finite span to place, so this must come before FullDuration is
  // read.
  if (tween->loops < 0) {
    Log::Warning("a tween in a sequence cannot loop forever; it plays once");
    tween->loops = 1;
  }
  tween->nested = true;
  at = std::max(0.0f, at);
  if (remember_time) last_tween_at_ = at;
  Item item;
  item.at = at;
  item.full = tween->FullDuration();
  item.tween = std::move(tween);
  Insert(std::move(item));
}

void SequenceCore::PlaceCallback(float at, std::function<void()> callback) {
  if (!Editable() || !callback) return;
  Item item;
  item.at = std::max(0.0f, at);
  item.callback = std::move(callback);
  Insert(std::move(item));
}

// Adds no item; the longer duration alone moves the place where the next Append lands.
void SequenceCore::AddInterval(float seconds) {
  if (!Editable()) return;
  duration_ += std::max(0.0f, seconds);
}

void SequenceCore::Prepend(float seconds) {
  if (!Editable()) return;
  seconds = std::max(0.0f, seconds);
  // Shifting all items equally keeps the list sorted.
  for (auto& item : items_) item.at += seconds;
  duration_ += seconds;
  last_tween_at_ += seconds;
}

// Times are mirrored on a yoyo's backward pass: with duration 10, going from 2 to 3 means moving
// from 8 to 7 on the timeline.
bool SequenceCore::RunPass(float from, float to, bool fire_callbacks) {
  const bool backward = loop_type == LoopType::Yoyo && pass_ % 2 == 1;
  const float a = backward ? duration_ - from : from;
  const float b = backward ? duration_ - to : to;
  // A yoyo turning forward again has just shown its start going backward.
  const bool inclusive = fresh_ && !backward && (pass_ == 0 || loop_type == LoopType::Restart);
  fresh_ = false;
  const auto v = version;
  const std::size_t n = items_.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Going backward visits the latest items first, so items are undone in reverse order.
    Item& item = items_[backward ? n - 1 - k : k];
    if (item.callback) {
      // The starting edge is left out unless the pass is inclusive, so a callback on the border
      // between two steps fires once. One at the very end of a yoyo fires on arrival and not again
      // on turning back.
      const bool crossed =
          backward ? (item.at < a && item.at >= b) : ((inclusive ? item.at >= a : item.at > a) && item.at <= b);
      if (!crossed || !fire_callbacks) continue;
      Guarded("sequence callback", item.callback);
      if (killed || version != v) return false;
      continue;
    }
    TweenerCore& tween = *item.tween;
    if (tween.killed) continue;
    // Going backward, a tween that never started has nothing to undo.
    const bool reached = backward ? tween.started : b >= item.at;
    const float local = std::clamp(b - item.at, 0.0f, item.full);
    // Skips a tween whose time has not moved, such as one already held at its end.
    if (!reached || local == item.last_local) continue;
    item.last_local = local;
    tween.Goto(local);
    if (killed || version != v) return false;
  }
  return true;
}

void SequenceCore::BeginPass() {
  const bool forward = loop_type == LoopType::Restart || pass_ % 2 == 0;
  ResetItems(forward, loop_type == LoopType::Restart);
}

// Rewinding is needed where a pass begins again from the start. A turning yoyo skips it and
// carries on from the values shown.
void SequenceCore::ResetItems(bool forward, bool rewind) {
  fresh_ = true;
  pass_time_ = 0;
  if (forward) {
    for (auto& item : items_) {
      if (item.tween) item.tween->completed = false;
    }
  }
  if (!rewind) return;
  // Latest first, so that the earliest start wins on a shared target.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->tween) continue;
    it->tween->Rewind();
    // No real local time equals -1, so the tween is shown again even at time 0.
    it->last_local = -1;
  }
}

void SequenceCore::Advance(float dt) {
  if (elapsed < delay) {
    elapsed += dt;
    if (elapsed < delay) return;
    // Only the time beyond the delay is played: delay 1, elapsed 0.75 and dt 0.5 leave 0.25.
    dt = elapsed - delay;
    elapsed = delay;
  }
  started = true;
  const auto v = version;
  const bool finite = loops >= 0;
  bool at_end = false;
  for (int guard = 0; guard < kMaxPassesPerStep; ++guard) {
    const float to = pass_time_ + dt;
    if (to < duration_) {
      if (!RunPass(pass_time_, to, true)) return;
      pass_time_ = to;
      break;
    }
    if (!RunPass(pass_time_, duration_, true)) return;
    // Carries the rest into the next pass: at 1.5 of 2 seconds, a step of 1 finishes this pass and
    // leaves 0.5.
    dt = to - duration_;
    ++pass_;
    if (finite && pass_ >= loops) {
      pass_time_ = duration_;
      at_end = true;
      break;
    }
    BeginPass();
    if (killed || version != v) return;
    if (duration_ <= 0 && !finite) break;  // an empty forever-loop: one pass a step
  }
  AfterRender(at_end);
}

// Shows only the last pass, skipping those between. An endless sequence has no end to jump to, and
// in_complete_ stops a callback from entering again.
void SequenceCore::Complete() {
  if (killed || completed || loops < 0 || in_complete_) return;
  in_complete_ = true;
  // Makes a RunPass further up the call stack stop once control returns to it.
  ++version;
  started = true;
  elapsed = std::max(elapsed, delay);
  if (pass_ != loops - 1) {
    pass_ = loops - 1;
    BeginPass();
  }
  // Straight to the end: the sequence's own callbacks are skipped.
  if (RunPass(pass_time_, duration_, false)) {
    pass_ = loops;
    pass_time_ = duration_;
    AfterRender(true);
  }
  in_complete_ = false;
}

// Clearing elapsed makes the delay run again. The started flag is left as it is, so a sequence
// that had begun stays closed to changes.
void SequenceCore::Restart() {
  if (killed) return;
  ++version;
  pass_ = 0;
  ResetItems(true, true);
  elapsed = 0;
  completed = false;
  playing = true;
}

// The nested tweens end with their sequence, since their own handles refuse Kill.
void SequenceCore::OnKilled() {
  for (auto& item : items_) {
    if (item.tween) item.tween->Kill();
  }
}

}  // namespace engine::tween_detail

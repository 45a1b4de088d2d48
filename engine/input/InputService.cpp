/*
 * Queues pointer events and folds them into one state per poll.
 */
#include "engine/input/InputService.h"

namespace engine {

InputService& InputService::Current() { return Engine::Current().Service<InputService>(); }

void InputService::OnPhase(FramePhase phase) {
  if (phase == FramePhase::InputPoll) Poll();
}

void InputService::Enqueue(PointerEvent event) { queue_.push_back(event); }

// With the queue empty, the last polled position still holds.
Vector2 InputService::LatestPosition() const { return queue_.empty() ? state_.position : queue_.back().position; }

void InputService::Poll() {
  state_.pressedThisFrame = false;
  state_.releasedThisFrame = false;
  bool changed = false;
  while (!queue_.empty()) {
    const PointerEvent& event = queue_.front();
    // A Down while already pressed, or an Up while not, counts as no change and merely moves the
    // pointer.
    bool press = event.kind == PointerEvent::Kind::Down && !state_.pressed;
    bool release = event.kind == PointerEvent::Kind::Up && state_.pressed;
    // Breaking before the position is stored keeps the pointer in place until that event's own
    // frame. From Down, Move, Up, the first poll takes Down and Move, the second Up.
    if ((press || release) && changed) break;  // the rest waits for the next frame
    state_.position = event.position;
    if (press) state_.pressedThisFrame = state_.pressed = true;
    if (release) {
      state_.pressed = false;
      state_.releasedThisFrame = true;
    }
    changed = changed || press || release;
    // Popped last, because event refers into the queue.
    queue_.pop_front();
  }
}

}  // namespace engine

#pragma once
#include <deque>

#include "engine/core/Engine.h"
#include "engine/input/PointerState.h"

namespace engine {

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  Vector2 position{};
};

// The engine's pointer state, made from queued pointer events at each
// InputPoll. A poll takes at most one press or release, so a down and an up
// queued together show as a press this frame and a release the next.
class InputService : public EngineService {
 public:
  static constexpr ServiceOrder kOrder = ServiceOrder::Input;
  static InputService& Current();

  void OnPhase(FramePhase phase) override;
  void Enqueue(PointerEvent event);
  const PointerState& pointer() const { return state_; }
  // Where the pointer will be once every queued event is taken.
  Vector2 LatestPosition() const;

 private:
  void Poll();

  std::deque<PointerEvent> queue_;
  PointerState state_;
};

}  // namespace engine

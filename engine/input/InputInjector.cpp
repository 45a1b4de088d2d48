/*
 * Turns calls into pointer events queued on the current engine's InputService, where they wait for
 * its poll.
 */
#include "engine/input/InputInjector.h"

#include "engine/input/InputService.h"

namespace engine {
namespace {

void Send(PointerEvent::Kind kind, Vector2 screen) { InputService::Current().Enqueue({kind, screen}); }

}  // namespace

void InputInjector::PointerDown(Vector2 screen) { Send(PointerEvent::Kind::Down, screen); }
void InputInjector::PointerMove(Vector2 screen) { Send(PointerEvent::Kind::Move, screen); }
void InputInjector::PointerUp(Vector2 screen) { Send(PointerEvent::Kind::Up, screen); }
// Uses the newest queued position, so a release after a still waiting move lands where that move
// ends.
void InputInjector::PointerUp() { PointerUp(InputService::Current().LatestPosition()); }

void InputInjector::Tap(Vector2 screen) {
  PointerDown(screen);
  PointerUp(screen);
}

}  // namespace engine

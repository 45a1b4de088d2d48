/*
 * Answers pointer queries from the current engine's InputService, keeping no state of its own.
 */
#include "engine/input/Input.h"

#include "engine/input/InputService.h"

namespace engine {
namespace {

// Looked up on every call, so the answers follow whichever engine is current.
const PointerState& State() { return InputService::Current().pointer(); }

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().pressedThisFrame; }
bool Input::GetMouseButton(int button) { return button == 0 && State().pressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().releasedThisFrame; }
Vector3 Input::mousePosition() { return State().position; }
// The poll that takes a release has already cleared pressed, so the lifting frame needs the second
// test.
int Input::touchCount() { return State().pressed || State().releasedThisFrame ? 1 : 0; }
const PointerState& Input::primaryPointer() { return State(); }

}  // namespace engine

/*
 * Keeps the screen's size and safe area as a service of the current engine and raises one shared
 * event when they are set. New values are stored before the event, so listeners read the new
 * state.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct ScreenState : EngineService {
  int width = 1080;
  int height = 1920;
  std::optional<Rect> safe_area;
  Event<> changed;
};

ScreenState& State() { return Engine::Current().Service<ScreenState>(); }

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

Rect Screen::safeArea() {
  auto& s = State();
  // Until a safe area is set, this follows the resolution; afterwards the set one stays through
  // size changes.
  return s.safe_area.value_or(Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)});
}

void Screen::SetResolution(int width, int height) {
  auto& s = State();
  // Clamped before the comparison, so asking for 0x0 twice raises the event at most once.
  width = std::max(1, width);
  height = std::max(1, height);
  if (s.width == width && s.height == height) return;
  s.width = width;
  s.height = height;
  s.changed.Invoke();
}

void Screen::set_safeArea(Rect area) {
  auto& s = State();
  s.safe_area = area;
  s.changed.Invoke();
}

Event<>& Screen::changed() { return State().changed; }

}  // namespace engine

/*
 * Shared scaffolding for the UI tests: helpers that build rects, canvases and images in the
 * running engine, a component that logs pointer events, and a base fixture that owns the engine.
 * The helpers reach the engine through Engine::Current(), so a test needs a live Engine before it
 * calls them. MakeImage builds on MakeRect, which applies a RectLayout whose defaults give a
 * centred 100x100 rect.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace engine::testing {

struct RectLayout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
  Vector2 anchoredPosition{};
  Vector2 pivot{0.5f, 0.5f};
};

// A null parent leaves the new object without one. The parent is attached first, and the layout is
// then written over whatever the rect holds.
inline RectTransform* MakeRect(const std::string& name, Transform* parent, const RectLayout& layout = {}) {
  GameObject* go = Engine::Current().CreateGameObject(name, std::make_unique<RectTransform>());
  auto* rt = go->transformAs<RectTransform>();
  if (parent) rt->SetParent(parent, false);
  rt->set_anchorMin(layout.anchorMin);
  rt->set_anchorMax(layout.anchorMax);
  rt->set_pivot(layout.pivot);
  rt->set_sizeDelta(layout.sizeDelta);
  rt->set_anchoredPosition(layout.anchoredPosition);
  return rt;
}

// With the anchors on opposite corners, a zero sizeDelta makes the rect exactly as large as its
// parent.
inline const RectLayout kStretch{{0, 0}, {1, 1}, {0, 0}};

// An overlay canvas over the whole screen (1080x1920 unless the test sets it).
inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
  GameObject* go = Engine::Current().CreateGameObject(name, std::make_unique<RectTransform>());
  auto* canvas = go->AddComponent<Canvas>();
  canvas->set_sortingOrder(sortingOrder);
  return canvas;
}

// A full image (a raycast target) centred at a canvas point.
inline Image* MakeImage(const std::string& name, Transform* parent, Vector2 size, Vector2 anchoredPosition = {}) {
  RectTransform* rt = MakeRect(name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, size, anchoredPosition});
  return rt->gameObject()->AddComponent<Image>();
}

// Writes every pointer event it receives to a shared journal.
class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
 public:
  // Not owned. While it is null, events are dropped.
  std::vector<std::string>* journal = nullptr;
  void OnPointerEnter(PointerEventData&) override { Write("enter"); }
  void OnPointerExit(PointerEventData&) override { Write("exit"); }
  void OnPointerDown(PointerEventData&) override { Write("down"); }
  void OnPointerUp(PointerEventData&) override { Write("up"); }
  void OnPointerClick(PointerEventData&) override { Write("click"); }

 private:
  void Write(const char* what) {
    if (journal) journal->push_back(gameObject()->name() + ":" + what);
  }
};

// engine_ is built before the constructor body runs, so type registration and the constructors of
// derived fixtures already have a live engine.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    RegisterCoreTypes();
    RegisterUiTypes();
  }
  Engine engine_;
};

}  // namespace engine::testing

/*
 * Walks every root's hierarchy depth first, records each drawable graphic with its inherited sort
 * key, and sorts the records bottom first.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The key is passed by value, so a canvas changes it for its own subtree only, while the counter
// is shared by the whole walk.
void Collect(Transform* t, UiDrawItem key, int& counter, std::vector<UiDrawItem>& out) {
  GameObject* go = t->gameObject();
  // Returning here drops the whole subtree, which is why testing activeSelf alone is enough.
  if (!go->activeSelf() || go->Token().expired()) return;
  if (auto* canvas = go->GetComponent<Canvas>(); canvas && canvas->enabled()) {
    if (!key.canvas) {
      key.canvas = canvas;
      key.rank = canvas->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
      key.order = canvas->sortingOrder();
      key.camera = canvas->EventCamera();
    } else if (canvas->overrideSorting()) {
      // Rank and camera stay those of the root: an override can't lift a subtree over an overlay
      // canvas.
      key.canvas = canvas;
      key.order = canvas->sortingOrder();
    }
  }
  if (key.canvas) {
    for (auto* g : go->GetComponents<Graphic>()) {
      if (!g->enabled() || g->Token().expired()) continue;
      key.graphic = g;
      key.traversal = counter++;
      out.push_back(key);
    }
  }
  for (auto* child : t->children()) Collect(child, key, counter, out);
}

}  // namespace

std::vector<UiDrawItem> CollectUiDrawOrder() {
  std::vector<UiDrawItem> items;
  int counter = 0;
  for (Transform* root : Engine::Current().AllRoots()) Collect(root, {}, counter, items);
  std::stable_sort(items.begin(), items.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
    return std::tie(a.rank, a.order, a.traversal) < std::tie(b.rank, b.order, b.traversal);
  });
  return items;
}

}  // namespace engine

#pragma once
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Graphic;

// Where a UI graphic stands in the engine's draw order. The renderer draws
// these bottom first; the UI raycast reads the same list top first, so what
// is drawn on top is what a tap hits.
//
// The order: the root canvas's kind (overlay canvases over camera and world
// ones), then the sorting order of the canvas the subtree sorts with (a
// nested canvas with overrideSorting, else its root), then hierarchy order
// (scenes in load order, roots in creation order, depth first, parents
// before children, siblings in index order): the later draws over the earlier.
struct UiDrawItem {
  const Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;  // the canvas the graphic sorts with
  int rank = 0;                    // 1 for an overlay root canvas, else 0
  int order = 0;
  const Camera* camera = nullptr;  // screen points go through it; null for overlay
  int traversal = 0;
};

// Every enabled graphic under an enabled canvas on an object active in the
// hierarchy, bottom first.
std::vector<UiDrawItem> CollectUiDrawOrder();

}  // namespace engine

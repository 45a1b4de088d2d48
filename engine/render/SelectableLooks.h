#pragma once
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class VertexHelper;

// What the selectables' transitions do this frame to the graphics they
// target, by graphic: tints multiply, the last sprite swap wins.
using SelectableLooks = std::unordered_map<const Graphic*, TransitionLook>;

// Every active, enabled selectable whose transition changes its target's look.
SelectableLooks CollectSelectableLooks();

// The look of a graphic, or null when no selectable changes it.
const TransitionLook* LookOf(const SelectableLooks& looks, const Graphic* graphic);

// c times the tint, channel by channel.
Color Tinted(Color c, const TransitionLook* look);
// Every vertex's colour times the tint.
void TintMesh(VertexHelper& mesh, const TransitionLook* look);

}  // namespace engine

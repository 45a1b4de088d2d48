/*
 * Gathers what selectables do to their target graphics into a map, then offers lookups and tinting
 * against it. A null look means unchanged throughout, so LookOf's result can go straight into
 * Tinted or TintMesh.
 */
#include "engine/render/SelectableLooks.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

SelectableLooks CollectSelectableLooks() {
  SelectableLooks looks;
  for (const Selectable* s : FindObjectsOfType<Selectable>()) {
    const Graphic* target = s->targetGraphic();
    if (!target || !s->enabled() || s->transition() == Transition::None) continue;
    const TransitionLook look = s->CurrentLook();
    // Looks that change nothing stay out of the map, which lets LookOf return early when it is
    // empty.
    if (look.tint == Color::white() && !look.sprite) continue;
    auto [it, fresh] = looks.try_emplace(target, look);
    if (fresh) continue;
    // try_emplace left the earlier entry in place, so two tints of 0.5 on one target combine to
    // 0.25.
    it->second.tint = Tinted(it->second.tint, &look);
    if (look.sprite) it->second.sprite = look.sprite;
  }
  return looks;
}

const TransitionLook* LookOf(const SelectableLooks& looks, const Graphic* graphic) {
  if (looks.empty()) return nullptr;
  auto it = looks.find(graphic);
  return it == looks.end() ? nullptr : &it->second;
}

Color Tinted(Color c, const TransitionLook* look) {
  if (!look) return c;
  return {c.r * look->tint.r, c.g * look->tint.g, c.b * look->tint.b, c.a * look->tint.a};
}

void TintMesh(VertexHelper& mesh, const TransitionLook* look) {
  if (!look || look->tint == Color::white()) return;
  UIVertex v;
  for (int i = 0; i < mesh.currentVertCount(); ++i) {
    // Each vertex is read out, tinted and written back, so a second call would tint again.
    mesh.PopulateUIVertex(v, i);
    v.color = Tinted(v.color, look);
    mesh.SetUIVertex(v, i);
  }
}

}  // namespace engine

/*
 * Works out which pixels a guide mask shades, in two steps: MaskHoleOf reads the hole from a
 * material in canvas space, and ShadeAround, given that hole in target pixels, cuts the shaded
 * area into rectangles. It walks the rows from the top and emits a band whenever the hole's span
 * changes.
 */
#include "engine/render/MaskShade.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Material.h"

namespace engine {
namespace {

struct Span {
  int from = 0, to = 0;  // empty when from >= to
  bool operator==(const Span&) const = default;
};

// The columns of row y whose pixel centres lie in the hole, within [x0, x1).
Span HoleSpan(const TargetHole& hole, int y, int x0, int x1) {
  if (hole.rx <= 0 || hole.ry <= 0) return {};
  const float dy = (static_cast<float>(y) + 0.5f - hole.cy) / hole.ry;
  if (std::fabs(dy) > 1) return {};
  const float half = hole.shape == MaskHole::Shape::Rect ? hole.rx : hole.rx * std::sqrt(1 - dy * dy);
  // Columns are picked by their centres: cx 5 with half width 2 covers 3 to 7, so columns 3 to 6
  // (centres 3.5 to 6.5) and the span [3, 7).
  const int from = static_cast<int>(std::ceil(hole.cx - half - 0.5f));
  const int to = static_cast<int>(std::floor(hole.cx + half - 0.5f)) + 1;
  Span s{std::max(from, x0), std::min(to, x1)};
  // Every empty span becomes the same {0, 0}, so that rows without a hole compare equal and join
  // into one band.
  return s.from < s.to ? s : Span{};
}

void AddRows(int x0, int x1, int y, int rows, Span hole, std::vector<SDL_Rect>& out) {
  if (rows <= 0) return;
  if (hole.from >= hole.to) {
    out.push_back({x0, y, x1 - x0, rows});
    return;
  }
  if (hole.from > x0) out.push_back({x0, y, hole.from - x0, rows});
  if (x1 > hole.to) out.push_back({hole.to, y, x1 - hole.to, rows});
}

}  // namespace

std::optional<MaskHole> MaskHoleOf(const Material* material) {
  if (!material) return std::nullopt;
  const Vector4 c = material->GetVector("_Center");
  MaskHole hole;
  hole.center = {c.x, c.y};
  if (material->shaderName() == kRectMaskShader) {
    hole.halfSize = {material->GetFloat("_SliderX"), material->GetFloat("_SliderY")};
    return hole;
  }
  if (material->shaderName() == kCircleMaskShader) {
    hole.shape = MaskHole::Shape::Circle;
    const float r = material->GetFloat("_Slider");
    hole.halfSize = {r, r};
    return hole;
  }
  return std::nullopt;
}

void ShadeAround(int x0, int y0, int x1, int y1, const TargetHole& hole, std::vector<SDL_Rect>& out) {
  out.clear();
  if (x0 >= x1 || y0 >= y1) return;
  int start = y0;
  Span current = HoleSpan(hole, y0, x0, x1);
  for (int y = y0 + 1; y < y1; ++y) {
    const Span s = HoleSpan(hole, y, x0, x1);
    if (s == current) continue;
    AddRows(x0, x1, start, y - start, current, out);
    start = y;
    current = s;
  }
  // The last band is still open when the loop ends.
  AddRows(x0, x1, start, y1 - start, current, out);
}

}  // namespace engine

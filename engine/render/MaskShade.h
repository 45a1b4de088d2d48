#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Rect;

namespace engine {

class Material;

// The guide mask shaders that the renderer implements: a shade over the
// graphic's rect but for a hole. "GuideRect" cuts the rectangle of half size
// ("_SliderX", "_SliderY") about "_Center"; "GuideCircle" the circle of radius
// "_Slider" about it. Both are in the space of the graphic's root canvas.
struct MaskHole {
  enum class Shape { Rect, Circle };
  Shape shape = Shape::Rect;
  Vector2 center;    // in the canvas's space
  Vector2 halfSize;  // the rectangle's half width and height; the circle's radius twice
};

inline constexpr const char* kRectMaskShader = "GuideRect";
inline constexpr const char* kCircleMaskShader = "GuideCircle";

// The hole a material cuts; none when its shader is no mask shader.
std::optional<MaskHole> MaskHoleOf(const Material* material);

// A hole on the target in pixels, y down: a rectangle or an ellipse of the
// half sizes about the centre. A pixel whose centre lies inside (edge
// included) is left unshaded.
struct TargetHole {
  MaskHole::Shape shape = MaskHole::Shape::Rect;
  float cx = 0, cy = 0, rx = 0, ry = 0;
};

// The pixels of the area [x0, x1) x [y0, y1) outside the hole as disjoint
// rectangles, rows that leave the same span joined into one, so that a shade
// laid over them blends each pixel once.
void ShadeAround(int x0, int y0, int x1, int y1, const TargetHole& hole, std::vector<SDL_Rect>& out);

}  // namespace engine

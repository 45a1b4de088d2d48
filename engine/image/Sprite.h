#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/image/Texture2D.h"

namespace engine {

// Widths of a sprite's nine-slice edges, in pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const SpriteBorder&) const = default;
};

// A rectangle of a texture, placed by its pivot.
class Sprite : public Object {
 public:
  // rect in texture pixels (row 0 at the bottom); pivot normalised to the rect.
  // Null (and an error) without a texture or with a rect outside it.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, SpriteBorder border = {});

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  // The pivot in pixels from the rect's bottom-left corner.
  Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  Vector2 normalizedPivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixels_per_unit_; }
  SpriteBorder border() const { return border_; }
  // Texture coordinates of the rect's corners: (xMin, yMin, xMax, yMax) in [0, 1].
  Rect uvRect() const;

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixels_per_unit_ = 100.0f;
  SpriteBorder border_;
};

}  // namespace engine

/*
 * Builds sprites over a shared texture and turns their pixel rects into texture fractions, with
 * the bounds check made once, at creation.
 */
#include "engine/image/Sprite.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
  if (!texture) {
    Log::Error("Sprite.Create: no texture");
    return nullptr;
  }
  // A rect may touch the texture's far edges but not pass them, and one without area is refused. A
  // NaN in it fails these comparisons, so it is refused too.
  const bool inside = rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                      rect.xMax() <= static_cast<float>(texture->width()) &&
                      rect.yMax() <= static_cast<float>(texture->height());
  if (!inside) {
    Log::Error("Sprite.Create: rect (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " +
               std::to_string(rect.width) + ", " + std::to_string(rect.height) + ") is outside the " +
               std::to_string(texture->width()) + "x" + std::to_string(texture->height()) + " texture");
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  // Zero, negative and NaN scales fall back to 100, so the stored value is above zero.
  sprite->pixels_per_unit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  sprite->border_ = border;
  return sprite;
}

Rect Sprite::uvRect() const {
  // Without this a texture of no pixels would mean dividing by zero; the whole unit square stands
  // in.
  if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
  const auto w = static_cast<float>(texture_->width());
  const auto h = static_cast<float>(texture_->height());
  // The last two values are extents, not a far corner: rect (64, 0, 64, 32) on a 128x64 texture
  // gives (0.5, 0, 0.5, 0.5).
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine

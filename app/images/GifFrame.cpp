#include "app/images/GifFrame.h"

namespace QOR {

GifFrame::GifFrame(std::vector<engine::Color32> pixels, int width, int height, float delay,
                   engine::FilterMode filterMode, engine::TextureWrapMode wrapMode, bool sharedTexture)
    : pixels_(std::move(pixels)),
      width_(width),
      height_(height),
      delay_(delay),
      filter_mode_(filterMode),
      wrap_mode_(wrapMode),
      // Only the shared form exists: every frame of a view shows through its one texture.
      shared_texture_(true) {
  (void)sharedTexture;
}

void GifFrame::WriteIntoTexture(std::shared_ptr<engine::Texture2D>& texture) {
  if (!texture || texture->width() != width_ || texture->height() != height_) {
    // A replaced texture lives on only while an older sprite still shows it.
    texture = std::make_shared<engine::Texture2D>(width_, height_);
  }
  texture->set_filterMode(filter_mode_);
  texture->set_wrapMode(wrap_mode_);
  texture->SetPixels32(pixels_);
  texture->Apply();
}

std::shared_ptr<engine::Sprite> GifFrame::SharedSprite(std::shared_ptr<engine::Texture2D>& texture) {
  if (released_) return nullptr;
  WriteIntoTexture(texture);
  if (!sprite_ || sprite_->texture() != texture) {
    sprite_ = engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)}, {0.5f, 0.5f}, 100.0f);
  }
  return sprite_;
}

void GifFrame::Release() {
  if (released_) return;
  released_ = true;
  pixels_.clear();
  pixels_.shrink_to_fit();
  sprite_.reset();
}

}  // namespace QOR

#pragma once
#include <memory>
#include <vector>

#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"

namespace QOR {

// One decoded frame: plain pixels, made on the decoding worker; the texture
// and sprite that show it are made on the main thread at its first showing.
class GifFrame {
 public:
  GifFrame(std::vector<engine::Color32> pixels, int width, int height, float delay, engine::FilterMode filterMode,
           engine::TextureWrapMode wrapMode, bool sharedTexture = true);

  // Main thread. Brings the view's one texture up to this frame (making it
  // when missing or of another size) and returns this frame's sprite over it.
  std::shared_ptr<engine::Sprite> SharedSprite(std::shared_ptr<engine::Texture2D>& texture);
  // Main thread. Drops the pixels and the sprite; a second call does nothing.
  void Release();

  const std::vector<engine::Color32>& pixels() const { return pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }
  float delay() const { return delay_; }
  engine::FilterMode filterMode() const { return filter_mode_; }
  engine::TextureWrapMode wrapMode() const { return wrap_mode_; }
  bool sharedTexture() const { return shared_texture_; }
  const std::shared_ptr<engine::Sprite>& sprite() const { return sprite_; }
  bool released() const { return released_; }

 private:
  void WriteIntoTexture(std::shared_ptr<engine::Texture2D>& texture);

  std::vector<engine::Color32> pixels_;
  int width_;
  int height_;
  float delay_;
  engine::FilterMode filter_mode_;
  engine::TextureWrapMode wrap_mode_;
  bool shared_texture_;
  std::shared_ptr<engine::Sprite> sprite_;
  bool released_ = false;
};

using GifFrames = std::vector<std::shared_ptr<GifFrame>>;

}  // namespace QOR

#include "engine/image/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/image/StbImage.h"

namespace engine {
namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace

Color32 Color32::FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Color32::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Texture2D::Texture2D(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes) { return LoadImage(bytes.data(), bytes.size()); }

bool Texture2D::LoadImage(const std::uint8_t* bytes, std::size_t size) {
  stb::DecodedImage image;
  if (!stb::DecodeRgba(bytes, size, image)) return false;
  const auto w = static_cast<std::size_t>(image.width);
  const auto h = static_cast<std::size_t>(image.height);
  std::vector<Color32> pixels(w * h);
  for (std::size_t file_row = 0; file_row < h; ++file_row) {
    const std::uint8_t* src = image.rgba.data() + file_row * w * 4;
    Color32* dst = pixels.data() + (h - 1 - file_row) * w;
    for (std::size_t x = 0; x < w; ++x) dst[x] = {src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]};
  }
  width_ = image.width;
  height_ = image.height;
  pixels_ = std::move(pixels);
  ++version_;
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  const auto w = static_cast<std::size_t>(width_);
  const auto h = static_cast<std::size_t>(height_);
  std::vector<std::uint8_t> rgba(w * h * 4);
  for (std::size_t row = 0; row < h; ++row) {
    const Color32* src = pixels_.data() + (h - 1 - row) * w;
    std::uint8_t* dst = rgba.data() + row * w * 4;
    for (std::size_t x = 0; x < w; ++x) {
      dst[x * 4] = src[x].r;
      dst[x * 4 + 1] = src[x].g;
      dst[x * 4 + 2] = src[x].b;
      dst[x * 4 + 3] = src[x].a;
    }
  }
  return stb::EncodePngRgba(rgba.data(), width_, height_);
}

int Texture2D::WrapCoordinate(int v, int size) const {
  switch (wrap_mode_) {
    case TextureWrapMode::Clamp:
      return std::clamp(v, 0, size - 1);
    case TextureWrapMode::Mirror: {
      int period = size * 2;
      int m = ((v % period) + period) % period;
      return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::MirrorOnce: {
      int m = v < 0 ? -v - 1 : v;
      return std::clamp(m, 0, size - 1);
    }
    case TextureWrapMode::Repeat:
      break;
  }
  return ((v % size) + size) % size;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (pixels_.empty()) return Color::clear();
  x = WrapCoordinate(x, width_);
  y = WrapCoordinate(y, height_);
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]
      .ToColor();
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
      Color32::FromColor(color);
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != pixels_.size()) {
    Log::Error("Texture2D.SetPixels32: " + std::to_string(pixels.size()) + " colours for a texture of " +
               std::to_string(pixels_.size()) + " pixels");
    return;
  }
  pixels_ = pixels;
}

}  // namespace engine

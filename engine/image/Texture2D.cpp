/*
 * Holds pixels as rows of Color32 with the bottom row first, and flips rows where they meet stb's
 * top-first order. Loading replaces size and pixels together and raises the version; SetPixel and
 * SetPixels32 leave the version alone, so a caller follows them with Apply. Reads outside the
 * image go through the wrap mode, while writes there are dropped.
 */
#include "engine/image/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/image/StbImage.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "pixels are handed to stb as RGBA8 bytes");

namespace {

// Clamping first keeps the result in 0 to 255; halves round up, so 0.5 becomes 127.5 and then 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace

Color32 Color32::FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Color32::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Negative sizes become 0. pixels_ is sized from the clamped members, which works because they are
// declared before it; new pixels are transparent black.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes) { return LoadImage(bytes.data(), bytes.size()); }

bool Texture2D::LoadImage(const std::uint8_t* bytes, std::size_t size) {
  stb::DecodedImage image;
  // Decoding goes to a local first, so a failure returns before a member has changed.
  if (!stb::DecodeRgba(bytes, size, image)) return false;
  const auto w = static_cast<std::size_t>(image.width);
  const auto h = static_cast<std::size_t>(image.height);
  // stb's buffer is the one copy beside the texture: the old pixels go before
  // the new are made, and the rows are copied over once, bottom row first.
  pixels_ = {};
  pixels_.resize(w * h);
  for (std::size_t file_row = 0; file_row < h; ++file_row) {
    // With h = 3, file row 0 lands in row 2 and file row 2 in row 0.
    std::memcpy(pixels_.data() + (h - 1 - file_row) * w, image.rgba.get() + file_row * w * 4, w * 4);
  }
  width_ = image.width;
  height_ = image.height;
  ++version_;
  return true;
}

std::optional<Vector2Int> Texture2D::ReadImageSize(const std::uint8_t* bytes, std::size_t size) {
  int w = 0, h = 0;
  if (!stb::ReadSize(bytes, size, w, h)) return std::nullopt;
  return Vector2Int{w, h};
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  if (pixels_.empty()) return {};
  // Files list rows top first: stb starts at our top row and steps down
  // through memory, so the pixels are encoded where they are.
  const int row_bytes = width_ * static_cast<int>(sizeof(Color32));
  // For a 3x2 texture row_bytes is 12: top points at byte 12 and the stride of -12 leads back to
  // byte 0. The empty check above keeps height_ - 1 from going negative.
  const auto* top =
      reinterpret_cast<const std::uint8_t*>(pixels_.data()) + static_cast<std::size_t>(height_ - 1) * row_bytes;
  return stb::EncodePngRgba(top, width_, height_, -row_bytes);
}

// Needs size above 0, which GetPixel ensures by returning early on an empty texture.
int Texture2D::WrapCoordinate(int v, int size) const {
  switch (wrap_mode_) {
    case TextureWrapMode::Clamp:
      return std::clamp(v, 0, size - 1);
    case TextureWrapMode::Mirror: {
      int period = size * 2;
      // The remainder of a negative v is negative in C++, hence the added period. With size 4, v =
      // 4 gives 3, v = 5 gives 2 and v = -1 gives 0.
      int m = ((v % period) + period) % period;
      return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::MirrorOnce: {
      // Reflects once about the lower edge, then clamps: with size 4, -1 gives 0, -3 gives 2 and
      // -9 gives 3.
      int m = v < 0 ? -v - 1 : v;
      return std::clamp(m, 0, size - 1);
    }
    case TextureWrapMode::Repeat:
      break;
  }
  // Same shift for negatives: with size 4, -1 gives 3.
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

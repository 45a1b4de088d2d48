/*
 * Compiles the stb implementations into this one unit and wraps them in calls that take sized
 * buffers and report failure by false or an empty vector.
 */
#include "engine/image/StbImage.h"

#include <climits>
#include <cstring>

// Decoding is limited to the formats the game ships; a corrupt header cannot
// ask for more than 16384 pixels a side.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// stb reads these macros as it is included, so they have to stand above the include.
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine::stb {

void StbFree::operator()(std::uint8_t* p) const { stbi_image_free(p); }

bool DecodeRgba(const std::uint8_t* bytes, std::size_t size, DecodedImage& out) {
  // stb takes the length as an int, so a larger buffer is refused before the cast could cut it
  // short.
  if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand grey or RGB files to RGBA, while channels still receives the
  // file's own count. Ownership starts here, so the early return below frees the buffer.
  std::unique_ptr<std::uint8_t[], StbFree> data(
      stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4));
  if (!data || w <= 0 || h <= 0) return false;
  out.width = w;
  out.height = h;
  out.rgba = std::move(data);
  return true;
}

bool ReadSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
  if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
  int channels = 0;
  return stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) != 0 && width > 0 &&
         height > 0;
}

namespace {
// Appends, so output handed over in several pieces joins in order.
void AppendToVector(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> EncodePngRgba(const std::uint8_t* rgba, int width, int height, int stride) {
  std::vector<std::uint8_t> out;
  if (!rgba || width <= 0 || height <= 0) return out;
  // A failed write may have left some bytes behind; clearing them makes empty the one sign of
  // failure.
  if (!stbi_write_png_to_func(AppendToVector, &out, width, height, 4, rgba, stride)) out.clear();
  return out;
}

}  // namespace engine::stb

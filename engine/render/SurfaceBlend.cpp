#include "engine/render/SurfaceBlend.h"

#include <cstdint>

namespace engine {
namespace {

// d * keep + add with keep + a = 255 stays below 2^16, and so does the
// rounded division by 255: the loop runs on 16-bit lanes.
inline std::uint8_t Blend(std::uint8_t d, std::uint16_t keep, std::uint16_t add) {
  const std::uint16_t x = static_cast<std::uint16_t>(d * keep + add + 128);
  return static_cast<std::uint8_t>((x + (x >> 8)) >> 8);
}

// The row as bytes, a block of whole pixels at a time with the channels'
// additions laid out alike, so that the inner loop has no stride to follow.
constexpr int kBlock = 32;

void BlendRow(std::uint8_t* row, int pixels, const std::uint16_t add[4], std::uint16_t keep) {
  std::uint16_t lane[kBlock];
  for (int k = 0; k < kBlock; ++k) lane[k] = add[k % 4];
  const int bytes = pixels * 4;
  int i = 0;
  for (; i + kBlock <= bytes; i += kBlock) {
    for (int k = 0; k < kBlock; ++k) row[i + k] = Blend(row[i + k], keep, lane[k]);
  }
  for (; i < bytes; ++i) row[i] = Blend(row[i], keep, add[i % 4]);
}

}  // namespace

bool BlendFillRects(SDL_Surface* target, const SDL_Rect* rects, int count, SDL_Color colour) {
  const SDL_PixelFormat* f = target ? target->format : nullptr;
  if (!f || f->BytesPerPixel != 4 || SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;
  if (colour.a == 0) return true;
  // Each byte of a pixel, by the channel the format keeps in it; a format
  // without alpha keeps 255 there.
  std::uint32_t value[4] = {255, 255, 255, 255};
  value[f->Rshift / 8] = colour.r;
  value[f->Gshift / 8] = colour.g;
  value[f->Bshift / 8] = colour.b;
  std::uint16_t add[4];
  for (int k = 0; k < 4; ++k) add[k] = static_cast<std::uint16_t>(value[k] * colour.a);
  const auto keep = static_cast<std::uint16_t>(255 - colour.a);
  Uint32 opaque = 0;
  for (int k = 0; k < 4; ++k) opaque |= value[k] << (8 * k);
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&rects[i], &target->clip_rect, &r)) continue;
    for (int y = r.y; y < r.y + r.h; ++y) {
      auto* row = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch + r.x * 4;
      if (colour.a == 255) {
        auto* px = reinterpret_cast<Uint32*>(row);
        for (int x = 0; x < r.w; ++x) px[x] = opaque;
      } else {
        BlendRow(row, r.w, add, keep);
      }
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  return true;
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <vector>

#include "engine/image/Texture2D.h"

// giflib's decode, composed to RGBA by the same rules as our decoder, so that
// the two can be compared frame for frame and timed against each other.
namespace gifref {

struct Frames {
  int width = 0, height = 0;
  std::vector<std::vector<engine::Color32>> frames;  // row 0 at the bottom
  bool ok = false;
};

Frames DecodeWithGiflib(const std::vector<std::uint8_t>& bytes);

}  // namespace gifref

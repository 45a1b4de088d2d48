#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The module's only door to stb: RGBA8 rows, top row first, as files hold them.
namespace engine::stb {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

bool DecodeRgba(const std::uint8_t* bytes, std::size_t size, DecodedImage& out);
std::vector<std::uint8_t> EncodePngRgba(const std::uint8_t* rgba, int width, int height);

}  // namespace engine::stb

#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The module's only door to stb: RGBA8 rows, top row first, as files hold them.
namespace engine::stb {

// Gives a buffer back to stb, which made it.
struct StbFree {
  void operator()(std::uint8_t* p) const;
};

struct DecodedImage {
  int width = 0;
  int height = 0;
  // width * height * 4 bytes, as stb decoded them.
  std::unique_ptr<std::uint8_t[], StbFree> rgba;
};

bool DecodeRgba(const std::uint8_t* bytes, std::size_t size, DecodedImage& out);
// The size a PNG or JPEG declares in its header, read without decoding; false
// when the header is not one stb would decode.
bool ReadSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height);
// stride: bytes from the start of one row to the next, negative to walk
// upwards through memory; 0 for width * 4.
std::vector<std::uint8_t> EncodePngRgba(const std::uint8_t* rgba, int width, int height, int stride = 0);

}  // namespace engine::stb

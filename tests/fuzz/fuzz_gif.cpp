// Any bytes through the GIF decoder: parse, LZW, composition, limits.
#include <cstddef>
#include <cstdint>

#include "app/images/GifDecoder.h"
#include "engine/core/Log.h"

// Builds a new decoder for each input over a copy of its bytes, with callbacks that discard what
// they receive, and lowers its limits before decoding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetLevel(engine::LogLevel::None);
  QOR::GifDecoder decoder(
      std::vector<std::uint8_t>(data, data + size), [](const QOR::GifFrames*, int, int, int) {},
      engine::FilterMode::Point, engine::TextureWrapMode::Clamp, [](std::shared_ptr<QOR::GifFrame>) {},
      [](const QOR::GifInfo&) {});
  QOR::GifDecodeLimits limits;
  // 1u << 20 is 1,048,576 pixels, for example 1024 by 1024; the total below is 16,777,216 bytes.
  limits.maxFramePixels = 1u << 20;
  limits.maxTotalBytes = 16u << 20;
  decoder.set_limits(limits);
  decoder.DecodeGif(0, [](int) {});
  return 0;
}

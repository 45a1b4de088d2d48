#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/Texture2D.h"

namespace QOR {

// Colour table entries carry alpha 255, ready to be written into a frame.
using GifColorTable = std::vector<engine::Color32>;

struct GifGraphicControl {
  std::uint8_t introducer = 0x21;
  std::uint8_t label = 0xF9;
  std::uint8_t blockSize = 4;
  int disposalMethod = 0;  // 0..3; reserved values read as 0
  bool transparentFlag = false;
  std::uint16_t delay = 0;  // hundredths of a second
  std::uint8_t transparentIndex = 0;
  std::uint8_t terminator = 0;
};

struct GifImageBlock {
  std::uint8_t separator = 0x2C;
  std::uint16_t left = 0, top = 0, width = 0, height = 0;
  bool localTableFlag = false;
  bool interlaceFlag = false;
  bool sortFlag = false;
  int localTableSize = 0;
  GifColorTable localTable;
  std::uint8_t lzwMinimumCodeSize = 0;
  // The data sub-blocks joined in order.
  std::vector<std::uint8_t> data;
  // The graphic control that precedes this image, or -1.
  int controlIndex = -1;
};

struct GifApplicationExtension {
  std::uint8_t introducer = 0x21;
  std::uint8_t label = 0xFF;
  std::uint8_t blockSize = 11;
  std::string identifier;
  std::string authenticationCode;
  std::vector<std::vector<std::uint8_t>> subBlocks;
};

struct GifData {
  std::string signature;
  std::string version;
  std::uint16_t width = 0, height = 0;
  bool globalTableFlag = false;
  int colorResolution = 0;
  bool sortFlag = false;
  int globalTableSize = 0;
  std::uint8_t backgroundIndex = 0;
  std::uint8_t pixelAspect = 0;
  GifColorTable globalTable;
  std::vector<GifImageBlock> images;
  std::vector<GifGraphicControl> graphicControls;
  int commentCount = 0;
  int plainTextCount = 0;
  std::optional<GifApplicationExtension> applicationExtension;
  std::uint8_t trailer = 0;
};

struct GifInfo {
  int m_ByteLength = 0;
  int m_TotalFrame = 0;
  int m_LoopCount = -1;
  int m_Width = 0;
  int m_Height = 0;
  float m_DelaySec = 0;
  float m_FPS = 0;
};

// Bounds on what one file may make us allocate.
struct GifDecodeLimits {
  // The logical screen's pixels: one frame. A larger screen is refused.
  std::size_t maxFramePixels = 16u * 1024u * 1024u;
  // Every frame's RGBA together: the frames past it are left out.
  std::size_t maxTotalBytes = 64u * 1024u * 1024u;
};

// The part of an image's rectangle that lies on the logical screen, in screen
// coordinates, right and bottom exclusive.
struct GifArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return left >= right || top >= bottom; }
  std::size_t pixels() const { return empty() ? 0 : static_cast<std::size_t>(width()) * height(); }
};
GifArea ClipToScreen(const GifImageBlock& image, int screenWidth, int screenHeight);

// The whole file, or nothing with the reasons appended to warnings.
std::optional<GifData> ParseGifData(const std::uint8_t* bytes, std::size_t size, std::vector<std::string>& warnings);
int LoopCountOf(const GifData& data);

// Why a frame's index stream ended.
enum class LzwResult { Filled, EndCode, DataEnded, Corrupt, BadCodeSize };

// Decodes up to count indices into out (which the caller zeroes); never writes past count.
LzwResult DecodeLzwV2(const std::uint8_t* data, std::size_t size, int minCodeSize, std::uint8_t* out,
                      std::size_t count);
// Decodes the image's indices inside area (from ClipToScreen) into out, which
// the caller zeroes: area.width() x area.height() in row order, interlacing
// undone. The indices outside are decoded without being stored, and decoding
// ends once the last one inside is written, so the cost follows the data and
// the area, not the rectangle the image declares.
LzwResult DecodeImageArea(const GifImageBlock& image, const GifArea& area, std::uint8_t* out);
// Reorders interlaced rows (stored 0,8,..; 4,12,..; 2,6,..; odd rows) into row order.
std::vector<std::uint8_t> DeinterlaceGif(const std::vector<std::uint8_t>& indices, int width, int height);

}  // namespace QOR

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
  std::size_t maxFramePixels = 16u * 1024u * 1024u;
  std::size_t maxTotalBytes = 64u * 1024u * 1024u;
};

// The whole file, or nothing with the reasons appended to warnings.
std::optional<GifData> ParseGifData(const std::uint8_t* bytes, std::size_t size, std::vector<std::string>& warnings);
int LoopCountOf(const GifData& data);

// Why a frame's index stream ended.
enum class LzwResult { Filled, EndCode, DataEnded, Corrupt, BadCodeSize };

// Decodes up to count indices into out (which the caller zeroes); never writes past count.
LzwResult DecodeLzwV2(const std::uint8_t* data, std::size_t size, int minCodeSize, std::uint8_t* out,
                      std::size_t count);
// Reorders interlaced rows (stored 0,8,..; 4,12,..; 2,6,..; odd rows) into row order.
std::vector<std::uint8_t> DeinterlaceGif(const std::vector<std::uint8_t>& indices, int width, int height);

}  // namespace QOR

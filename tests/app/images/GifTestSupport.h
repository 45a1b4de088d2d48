/*
 * Builds GIF byte streams for decoder tests, either by hand or through giflib's encoder. The hand
 * path turns palette indices into LZW codes, packs the codes into bits, cuts the bytes into
 * sub-blocks and lets Builder place them behind the headers; a test can step in with its own codes
 * or raw blocks. The giflib path compresses whole animations and draws on the same palette
 * function.
 */
#pragma once
#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/image/Texture2D.h"

namespace giftest {

using Bytes = std::vector<std::uint8_t>;
using engine::Color32;

// Packs LZW codes least significant bit first, widening codes as a decoder
// does, so tests can state the exact code stream.
inline Bytes PackCodes(const std::vector<int>& codes, int minCodeSize) {
  Bytes out;
  // The clear code follows the literals, clear + 1 ends the stream and table entries start at
  // clear + 2. For minCodeSize 2 these are 4, 5 and 6, and codes start 3 bits wide.
  const int clear = 1 << minCodeSize;
  int width = minCodeSize + 1, next = clear + 2;
  // The first code after a clear adds no table entry, because an entry extends a previous code.
  // Counting it would widen the codes one step too early.
  bool afterClear = true;
  std::uint32_t acc = 0;
  int bits = 0;
  for (int code : codes) {
    acc |= static_cast<std::uint32_t>(code) << bits;
    bits += width;
    while (bits >= 8) {
      out.push_back(static_cast<std::uint8_t>(acc & 0xFF));
      acc >>= 8;
      bits -= 8;
    }
    if (code == clear) {
      width = minCodeSize + 1;
      next = clear + 2;
      afterClear = true;
    } else if (code != clear + 1) {
      if (!afterClear && next < 4096) {
        ++next;
        // Widens when next no longer fits: with minCodeSize 2 it goes 6, 7, 8, and at 8 the width
        // becomes 4. GIF codes stop at 12 bits.
        if (next == (1 << width) && width < 12) ++width;
      }
      afterClear = false;
    }
  }
  if (bits > 0) out.push_back(static_cast<std::uint8_t>(acc & 0xFF));
  return out;
}

// Literal codes only, with a clear before the table fills: valid for any decoder.
inline std::vector<int> LiteralCodes(const std::vector<std::uint8_t>& indices, int minCodeSize) {
  // Indices must be below clear, or they would read as control or table codes. With minCodeSize 2,
  // the indices 1, 2 become 4, 1, 2, 5.
  const int clear = 1 << minCodeSize;
  std::vector<int> codes{clear};
  int next = clear + 2;
  bool first = true;
  for (std::uint8_t i : indices) {
    if (!first && next >= 4000) {
      codes.push_back(clear);
      next = clear + 2;
      first = true;
    }
    codes.push_back(i);
    // Counts entries as PackCodes does, so the two agree on where the table stands.
    if (!first) ++next;
    first = false;
  }
  codes.push_back(clear + 1);
  return codes;
}

// A length byte holds at most 255, so 600 bytes become blocks of 255, 255 and 90, followed by the
// 0 that ends the chain. Empty data gives just that 0.
inline void SubBlocks(Bytes& out, const Bytes& data) {
  for (std::size_t i = 0; i < data.size(); i += 255) {
    std::size_t n = std::min<std::size_t>(255, data.size() - i);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
               data.begin() + static_cast<std::ptrdiff_t>(i + n));
  }
  out.push_back(0);
}

// Gives the size field of a GIF colour table, which stands for 2 << bits entries: 4 colours give
// 1, 5 give 2 and 256 give 7. The field has three bits, so 7 is its limit.
inline int TableBits(std::size_t entries) {
  int bits = 0;
  while ((std::size_t{2} << bits) < entries) ++bits;
  return bits;
}

// When codes is set, indices are ignored. The pointer is not owned and has to stay valid until Add
// returns.
struct Image {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> indices;  // row order
  bool interlace = false;
  std::vector<Color32> localTable;
  int minCodeSize = 0;           // 0: from the table size
  const Bytes* codes = nullptr;  // raw LZW data instead of literals of indices
};

// Hand-made GIF files, block by block.
class Builder {
 public:
  Builder(int width, int height, std::vector<Color32> global, int background = 0, std::string version = "89a") {
    Put("GIF" + version);
    U16(width);
    U16(height);
    const bool hasGlobal = !global.empty();
    const int bits = hasGlobal ? TableBits(global.size()) : 0;
    // The top bit announces a global table and the low three bits carry its size.
    bytes_.push_back(static_cast<std::uint8_t>((hasGlobal ? 0x80 : 0) | 0x70 | bits));
    bytes_.push_back(static_cast<std::uint8_t>(background));
    bytes_.push_back(0);
    if (hasGlobal) Table(global, bits);
  }
  // Applies to the image added next, so call it before Add. With transparent at -1 the flag bit
  // stays 0; Control(2, 10, 3) writes (2 << 2) | 1 = 9 as its flags.
  Builder& Control(int disposal, int delay, int transparent = -1) {
    bytes_.insert(bytes_.end(), {0x21, 0xF9, 4});
    bytes_.push_back(static_cast<std::uint8_t>((disposal << 2) | (transparent >= 0 ? 1 : 0)));
    U16(delay);
    bytes_.push_back(static_cast<std::uint8_t>(transparent >= 0 ? transparent : 0));
    bytes_.push_back(0);
    return *this;
  }
  Builder& Netscape(int loops) {
    bytes_.insert(bytes_.end(), {0x21, 0xFF, 11});
    Put("NETSCAPE2.0");
    // The 3 is the length of the sub-block: the 1 and a two-byte loop count. A count of 0 means
    // endless looping.
    bytes_.insert(bytes_.end(), {3, 1});
    U16(loops);
    bytes_.push_back(0);
    return *this;
  }
  Builder& Extension(std::uint8_t label, const Bytes& data) {
    bytes_.insert(bytes_.end(), {0x21, label});
    SubBlocks(bytes_, data);
    return *this;
  }
  Builder& Raw(const Bytes& raw) {
    bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    return *this;
  }
  // Builder does not remember the size of its global table, so pass it for images without a local
  // one. It affects only the minimum code size: 4 gives 2, the default 256 gives 8.
  Builder& Add(const Image& image, int globalSize = 256) {
    bytes_.push_back(0x2C);
    U16(image.left);
    U16(image.top);
    U16(image.width);
    U16(image.height);
    const bool local = !image.localTable.empty();
    const int bits = local ? TableBits(image.localTable.size()) : 0;
    bytes_.push_back(static_cast<std::uint8_t>((local ? 0x80 : 0) | (image.interlace ? 0x40 : 0) | bits));
    if (local) Table(image.localTable, bits);
    int tableBits = local ? bits + 1 : TableBits(static_cast<std::size_t>(globalSize)) + 1;
    // GIF uses a minimum code size of 2 even for two colours, where one bit would do.
    int min = image.minCodeSize ? image.minCodeSize : std::max(2, tableBits);
    bytes_.push_back(static_cast<std::uint8_t>(min));
    if (image.codes) {
      SubBlocks(bytes_, *image.codes);
    } else {
      SubBlocks(bytes_, PackCodes(LiteralCodes(Stored(image), min), min));
    }
    return *this;
  }
  // Returns a copy, so the builder can be extended afterwards. Passing false gives a file without
  // its end marker.
  Bytes Bytes_(bool trailer = true) const {
    Bytes out = bytes_;
    if (trailer) out.push_back(0x3B);
    return out;
  }

 private:
  static std::vector<std::uint8_t> Stored(const Image& image) {
    if (!image.interlace) return image.indices;
    std::vector<std::uint8_t> stored;
    // Interlaced rows are stored in four passes. For a height of 10 the order is 0, 8, 4, 2, 6, 1,
    // 3, 5, 7, 9.
    static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = kStart[pass]; y < image.height; y += kStep[pass])
        stored.insert(stored.end(), image.indices.begin() + y * image.width,
                      image.indices.begin() + (y + 1) * image.width);
    return stored;
  }
  void Put(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
  void U16(int v) {
    bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  void Table(const std::vector<Color32>& table, int bits) {
    // The file has to carry the full power of two, so three colours are filled up with one black
    // entry.
    const std::size_t entries = std::size_t{2} << bits;
    for (std::size_t i = 0; i < entries; ++i) {
      Color32 c = i < table.size() ? table[i] : Color32{0, 0, 0, 255};
      bytes_.insert(bytes_.end(), {c.r, c.g, c.b});
    }
  }
  Bytes bytes_;
};

// A palette of n distinct colours.
inline std::vector<Color32> Palette(int n) {
  // The casts wrap at 256. Because 37 is odd, the red values alone stay distinct for up to 256
  // entries.
  std::vector<Color32> p;
  for (int i = 0; i < n; ++i)
    p.push_back({static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(255 - i * 11),
                 static_cast<std::uint8_t>(i * 7 + 3), 255});
  return p;
}

// A 1x1 screen whose every frame declares a w x h rectangle at the corner
// but carries a single literal: a small file that asks for big frames.
inline Bytes OversizedFrames(int frames, int w, int h, bool interlace) {
  Builder b(1, 1, Palette(4));
  // Clear, literal 1 and end, 3 bits each: 4 + (1 << 3) + (5 << 6) = 332, stored as the bytes 0x4C
  // and 0x01.
  const Bytes codes = PackCodes({4, 1, 5}, 2);
  for (int i = 0; i < frames; ++i) b.Add({0, 0, w, h, {}, interlace, {}, 2, &codes}, 4);
  return b.Bytes_();
}

// An animation encoded by giflib (real LZW compression).
struct GiflibFrame {
  int left, top, width, height;
  std::vector<std::uint8_t> indices;
  int disposal = 0, delay = 10, transparent = -1;
  bool interlace = false;
  bool localTable = false;
};

// UserData is the Bytes passed to EGifOpen. Returning n tells giflib that the whole chunk was
// written.
inline int WriteToBytes(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

inline Bytes EncodeWithGiflib(int width, int height, int colors, const std::vector<GiflibFrame>& frames,
                              int background = 0) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToBytes, &error);
  std::vector<Color32> pal = Palette(colors);
  // GifMakeMapObject returns null unless the count is a power of two, so colors has to be one.
  ColorMapObject* global = GifMakeMapObject(colors, nullptr);
  for (int i = 0; i < colors; ++i) global->Colors[i] = {pal[i].r, pal[i].g, pal[i].b};
  // Has to come before the screen descriptor, since that call writes the header with the version
  // in it.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, width, height, 8, background, global);
  for (const auto& f : frames) {
    GraphicsControlBlock gcb{f.disposal, false, f.delay, f.transparent};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    ColorMapObject* local = nullptr;
    if (f.localTable) {
      local = GifMakeMapObject(colors, nullptr);
      // Reverses the palette and swaps green and blue, so a decoder that used the global table
      // would show other colours.
      for (int i = 0; i < colors; ++i) local->Colors[i] = {pal[colors - 1 - i].r, pal[i].b, pal[i].g};
    }
    EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlace, local);
    static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    std::vector<GifPixelType> line(static_cast<std::size_t>(f.width));
    auto put = [&](int y) {
      // EGifPutLine wants a writable buffer, so the row is copied out of the const frame.
      std::memcpy(line.data(), f.indices.data() + static_cast<std::size_t>(y) * f.width, line.size());
      EGifPutLine(gif, line.data(), f.width);
    };
    if (f.interlace) {
      // giflib just records the interlace flag; the rows have to be handed over in stored order.
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < f.height; y += kStep[pass]) put(y);
    } else {
      for (int y = 0; y < f.height; ++y) put(y);
    }
    if (local) GifFreeMapObject(local);
  }
  // Closing writes the trailer, so out is complete only after this call.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(global);
  return out;
}

}  // namespace giftest

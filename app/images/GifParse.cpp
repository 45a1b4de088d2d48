/*
 * Parses GIF bytes into a GifData without decompressing any image. One reader moves forward
 * through the file, first over the header and global color table, then over the blocks until the
 * trailer. A read past the end throws, and the header and block parsers each catch that and turn
 * it into a warning and a false result, so a file cut short gives no GifData at all, even if some
 * images were complete. Warnings may also come with a successful parse.
 */
#include <stdexcept>

#include "app/images/GifData.h"

namespace QOR {
namespace {

struct GifReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Bounds-checked reading over the file; a read past the end throws.
class GifReader {
 public:
  GifReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  std::size_t pos() const { return pos_; }
  bool AtEnd() const { return pos_ >= size_; }
  std::uint8_t Peek(std::size_t ahead = 0) const {
    Need(ahead + 1);
    return bytes_[pos_ + ahead];
  }
  std::uint8_t U8() {
    Need(1);
    return bytes_[pos_++];
  }
  std::uint16_t U16() {
    Need(2);
    // Low byte first: 0x2C 0x01 reads as 44 + 256 = 300.
    std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  // The pointer leads into the caller's buffer and nothing is copied, so it must not outlive those
  // bytes.
  const std::uint8_t* Take(std::size_t n) {
    Need(n);
    const std::uint8_t* p = bytes_ + pos_;
    pos_ += n;
    return p;
  }
  void Skip(std::size_t n) { Take(n); }
  // Data sub-blocks up to the zero-length one, appended to out when given.
  void SubBlocks(std::vector<std::uint8_t>* out) {
    // Each block is a length byte and that many bytes: 3 a b c 2 d e 0 appends five bytes and
    // moves the position by eight.
    for (std::uint8_t n = U8(); n != 0; n = U8()) {
      const std::uint8_t* p = Take(n);
      if (out) out->insert(out->end(), p, p + n);
    }
  }

 private:
  void Need(std::size_t n) const {
    // Compares with what is left instead of adding n to the position, which a large n could
    // overflow. With size 10 and position 8, a need of 2 passes and 3 throws.
    if (n > size_ - pos_ || pos_ > size_) throw GifReadError("unexpected end of data");
  }
  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

GifColorTable ReadColorTable(GifReader& in, int entries) {
  const std::uint8_t* p = in.Take(static_cast<std::size_t>(entries) * 3);
  GifColorTable table(static_cast<std::size_t>(entries));
  for (int i = 0; i < entries; ++i) table[i] = {p[i * 3], p[i * 3 + 1], p[i * 3 + 2], 255};
  return table;
}

bool ParseGifHeader(GifReader& in, GifData& gif, std::vector<std::string>& warnings) {
  try {
    const std::uint8_t* sig = in.Take(6);
    gif.signature.assign(reinterpret_cast<const char*>(sig), 3);
    gif.version.assign(reinterpret_cast<const char*>(sig) + 3, 3);
    if (gif.signature != "GIF") {
      warnings.emplace_back("This is not GIF image.");
      return false;
    }
    if (gif.version != "87a" && gif.version != "89a") {
      warnings.emplace_back("GIF version error.\nSupported only GIF87a or GIF89a.");
      return false;
    }
    gif.width = in.U16();
    gif.height = in.U16();
    std::uint8_t packed = in.U8();
    gif.globalTableFlag = (packed & 0x80) != 0;
    gif.colorResolution = ((packed >> 4) & 0x07) + 1;
    gif.sortFlag = (packed & 0x08) != 0;
    // The low three bits hold the exponent less one: packed 0xF7 has the table flag set, color
    // resolution 8 and 1 << (7 + 1) = 256 entries. The size is computed without the flag too, but
    // only the flag says that table bytes follow.
    gif.globalTableSize = 1 << ((packed & 0x07) + 1);
    gif.backgroundIndex = in.U8();
    gif.pixelAspect = in.U8();
    if (gif.globalTableFlag) gif.globalTable = ReadColorTable(in, gif.globalTableSize);
  } catch (const GifReadError&) {
    warnings.emplace_back("GIF header is cut short.");
    return false;
  }
  if (gif.width == 0 || gif.height == 0) {
    warnings.emplace_back("GIF logical screen has no pixels.");
    return false;
  }
  return true;
}

void ReadGraphicControl(GifReader& in, GifData& gif) {
  GifGraphicControl control;
  // The caller only peeked at the introducer and the label, so both are still unread here.
  in.Skip(2);
  control.blockSize = in.U8();
  const std::uint8_t* p = in.Take(control.blockSize);
  // A shorter block keeps the control's initial values. It is still stored, because the caller
  // takes the last index of the list as the pending control.
  if (control.blockSize >= 4) {
    int disposal = (p[0] >> 2) & 0x07;
    // Methods 4 to 7 are treated as 0. For a flag byte of 0x09 the method is 2 and the transparent
    // bit is set.
    control.disposalMethod = disposal <= 3 ? disposal : 0;
    control.transparentFlag = (p[0] & 0x01) != 0;
    control.delay = static_cast<std::uint16_t>(p[1] | (p[2] << 8));
    control.transparentIndex = p[3];
  }
  // Anything past the fixed fields is read past as sub-blocks.
  in.SubBlocks(nullptr);
  gif.graphicControls.push_back(control);
}

void ReadApplicationExtension(GifReader& in, GifData& gif) {
  GifApplicationExtension ext;
  in.Skip(2);
  ext.blockSize = in.U8();
  const std::uint8_t* p = in.Take(ext.blockSize);
  // The first eight bytes are the identifier and the rest the authentication code, so a block of
  // 11 splits into 8 and 3.
  std::size_t idLength = ext.blockSize < 8 ? ext.blockSize : 8;
  ext.identifier.assign(reinterpret_cast<const char*>(p), idLength);
  if (ext.blockSize > 8) ext.authenticationCode.assign(reinterpret_cast<const char*>(p) + 8, ext.blockSize - 8);
  // Sub-blocks stay separate here, since LoopCountOf reads the first one by byte position.
  for (std::uint8_t n = in.U8(); n != 0; n = in.U8()) {
    const std::uint8_t* data = in.Take(n);
    ext.subBlocks.emplace_back(data, data + n);
  }
  gif.applicationExtension = std::move(ext);
}

void ReadImageBlock(GifReader& in, GifData& gif, int& pendingControl) {
  GifImageBlock image;
  image.separator = in.U8();
  image.left = in.U16();
  image.top = in.U16();
  image.width = in.U16();
  image.height = in.U16();
  std::uint8_t packed = in.U8();
  image.localTableFlag = (packed & 0x80) != 0;
  image.interlaceFlag = (packed & 0x40) != 0;
  image.sortFlag = (packed & 0x20) != 0;
  image.localTableSize = 1 << ((packed & 0x07) + 1);
  if (image.localTableFlag) image.localTable = ReadColorTable(in, image.localTableSize);
  image.lzwMinimumCodeSize = in.U8();
  // Joined without the length bytes, because an LZW code may begin in one sub-block and end in the
  // next.
  in.SubBlocks(&image.data);
  image.controlIndex = pendingControl;
  // Used up by this image; one that follows without its own control gets index -1.
  pendingControl = -1;
  gif.images.push_back(std::move(image));
}

bool ParseGifBlocks(GifReader& in, GifData& gif, std::vector<std::string>& warnings) {
  // A graphic control applies to the graphic block that follows it.
  int pendingControl = -1;
  // No position in the file equals the largest size_t, so the first pass gets through the check
  // below.
  std::size_t previous = static_cast<std::size_t>(-1);
  try {
    while (true) {
      if (in.pos() == previous) {
        warnings.emplace_back("Infinite loop error.");
        return false;
      }
      previous = in.pos();
      // Throws at the end of the data, which is how a file without a trailer fails.
      std::uint8_t b = in.Peek();
      if (b == 0x21) {
        std::uint8_t label = in.Peek(1);
        switch (label) {
          case 0x01: {
            in.Skip(2);
            in.Skip(in.U8());
            in.SubBlocks(nullptr);
            ++gif.plainTextCount;
            // Plain text is a graphic block too, so it uses up the control; comment and
            // application extensions leave it pending for the next image.
            pendingControl = -1;
            break;
          }
          case 0xF9:
            ReadGraphicControl(in, gif);
            pendingControl = static_cast<int>(gif.graphicControls.size()) - 1;
            break;
          case 0xFE:
            in.Skip(2);
            in.SubBlocks(nullptr);
            ++gif.commentCount;
            break;
          case 0xFF:
            ReadApplicationExtension(in, gif);
            break;
          default:
            // Recorded before the skip, so the index is that of the introducer byte.
            warnings.push_back("Un-Interesting extension!! byteIndex = " + std::to_string(in.pos()));
            in.Skip(2);
            in.SubBlocks(nullptr);
            break;
        }
      } else if (b == 0x2C) {
        ReadImageBlock(in, gif, pendingControl);
      } else if (b == 0x3B) {
        gif.trailer = in.U8();
        return true;
      } else {
        // Passes over stray bytes one at a time until a known block start turns up.
        in.Skip(1);
      }
    }
  } catch (const GifReadError& e) {
    warnings.push_back(std::string("(SetGifBlock) ") + e.what() + "\n byteIndex: " + std::to_string(in.pos()));
    return false;
  }
}

}  // namespace

std::optional<GifData> ParseGifData(const std::uint8_t* bytes, std::size_t size, std::vector<std::string>& warnings) {
  if (bytes == nullptr || size == 0) {
    warnings.emplace_back("bytes is nothing.");
    return std::nullopt;
  }
  GifReader in(bytes, size);
  GifData gif;
  if (!ParseGifHeader(in, gif, warnings)) {
    warnings.emplace_back("GIF header set error.");
    return std::nullopt;
  }
  if (!ParseGifBlocks(in, gif, warnings)) {
    warnings.emplace_back("GIF block set error.");
    return std::nullopt;
  }
  return gif;
}

int LoopCountOf(const GifData& data) {
  if (!data.applicationExtension || data.applicationExtension->subBlocks.empty()) return 0;
  const auto& first = data.applicationExtension->subBlocks.front();
  // The sub-block must start with 1 and hold a 16-bit count, low byte first: {1, 5, 0} gives 5 and
  // {1, 0, 1} gives 256. A stored count of 0 looks the same to the caller as no count.
  if (first.size() <= 2 || first[0] != 1) return 0;
  return first[1] | (first[2] << 8);
}

}  // namespace QOR

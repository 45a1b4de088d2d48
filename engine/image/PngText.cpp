/*
 * Finds and adds text chunks in PNG bytes held in memory. Reading walks the chunks from the
 * signature onwards; adding puts a new chunk just before the closing one and copies the other
 * bytes unchanged. Both check the signature first.
 */
#include "engine/image/PngText.h"

#include <zlib.h>

#include <cstring>

namespace engine::png_text {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t ReadBigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void WriteBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

bool IsPng(const std::uint8_t* png, std::size_t size) {
  return size >= sizeof kSignature && std::memcmp(png, kSignature, sizeof kSignature) == 0;
}

}  // namespace

std::optional<std::string> Read(const std::uint8_t* png, std::size_t size, const std::string& keyword) {
  if (!png || !IsPng(png, size)) return std::nullopt;
  std::size_t at = sizeof kSignature;
  // Each chunk: length, type, data, CRC. A length past the end stops the walk.
  while (at + 12 <= size) {
    const std::uint32_t length = ReadBigEndian(png + at);
    // The loop condition guarantees that this subtraction cannot go below zero, whereas a sum with
    // length could wrap where size_t has 32 bits.
    if (length > size - at - 12) return std::nullopt;
    const std::uint8_t* type = png + at + 4;
    const char* data = reinterpret_cast<const char*>(png + at + 8);
    // The length test leaves room for the zero byte, and testing that byte keeps a keyword from
    // matching a longer one that begins with it.
    if (std::memcmp(type, "tEXt", 4) == 0 && length > keyword.size() &&
        std::memcmp(data, keyword.data(), keyword.size()) == 0 && data[keyword.size()] == '\0') {
      return std::string(data + keyword.size() + 1, length - keyword.size() - 1);
    }
    if (std::memcmp(type, "IEND", 4) == 0) break;
    at += 12 + length;
  }
  return std::nullopt;
}

// A chunk that already has this keyword stays in place, and Read goes on returning its text
// because it comes first.
std::vector<std::uint8_t> Add(const std::vector<std::uint8_t>& png, const std::string& keyword,
                              const std::string& text) {
  // IEND is the last twelve bytes of a well-formed file.
  if (!IsPng(png.data(), png.size()) || png.size() < sizeof kSignature + 12 ||
      std::memcmp(png.data() + png.size() - 8, "IEND", 4) != 0) {
    return png;
  }
  std::vector<std::uint8_t> chunk;
  const std::string body = keyword + std::string(1, '\0') + text;
  WriteBigEndian(chunk, static_cast<std::uint32_t>(body.size()));
  chunk.insert(chunk.end(), {'t', 'E', 'X', 't'});
  chunk.insert(chunk.end(), body.begin(), body.end());
  // The CRC covers the type and the data but not the length, hence the skip of four bytes.
  const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4)));
  WriteBigEndian(chunk, crc);
  std::vector<std::uint8_t> out(png.begin(), png.end() - 12);
  out.insert(out.end(), chunk.begin(), chunk.end());
  out.insert(out.end(), png.end() - 12, png.end());
  return out;
}

}  // namespace engine::png_text

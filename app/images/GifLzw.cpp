#include <algorithm>
#include <array>

#include "app/images/GifData.h"

namespace QOR {
namespace {

constexpr int kTableSize = 4096;
constexpr int kMaxWidth = 12;

// Each code's string is kept as (prefix code, last byte) plus its length and
// first byte, so a string is written straight into place from its end.
struct LzwTable {
  std::array<std::uint16_t, kTableSize> prefix;
  std::array<std::uint8_t, kTableSize> suffix;
  std::array<std::uint8_t, kTableSize> first;
  std::array<std::uint16_t, kTableSize> length;
};

// Writes the string of code into out, cut to avail bytes; returns the bytes written.
std::size_t WriteString(const LzwTable& t, int code, std::uint8_t* out, std::size_t avail) {
  std::size_t n = t.length[code];
  int k = code;
  while (n > avail) {
    k = t.prefix[k];
    --n;
  }
  for (std::size_t i = n; i-- > 0;) {
    out[i] = t.suffix[k];
    k = t.prefix[k];
  }
  return n;
}

}  // namespace

LzwResult DecodeLzwV2(const std::uint8_t* data, std::size_t size, int minCodeSize, std::uint8_t* out,
                      std::size_t count) {
  if (count == 0) return LzwResult::Filled;
  if (minCodeSize < 1 || minCodeSize > 11) return LzwResult::BadCodeSize;
  LzwTable t;
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  for (int i = 0; i < clear; ++i) {
    t.prefix[i] = 0;
    t.suffix[i] = static_cast<std::uint8_t>(i);
    t.first[i] = static_cast<std::uint8_t>(i);
    t.length[i] = 1;
  }
  int next = clear + 2;
  int width = minCodeSize + 1;
  int prev = -1;
  std::uint64_t acc = 0;
  int bits = 0;
  std::size_t in = 0;
  std::size_t pos = 0;
  while (pos < count) {
    while (bits < width) {
      if (in >= size) return LzwResult::DataEnded;
      acc |= static_cast<std::uint64_t>(data[in++]) << bits;
      bits += 8;
    }
    const int code = static_cast<int>(acc & ((1u << width) - 1));
    acc >>= width;
    bits -= width;
    if (code == clear) {
      next = clear + 2;
      width = minCodeSize + 1;
      prev = -1;
      continue;
    }
    if (code == end) return LzwResult::EndCode;
    if (prev < 0) {
      // After a reset only a literal has meaning.
      if (code > clear) return LzwResult::Corrupt;
      out[pos++] = static_cast<std::uint8_t>(code);
      prev = code;
      continue;
    }
    if (code > next || (code == next && next >= kTableSize)) return LzwResult::Corrupt;
    std::uint8_t firstByte;
    if (code < next) {
      firstByte = t.first[code];
      pos += WriteString(t, code, out + pos, count - pos);
    } else {
      // The string being defined: the previous one plus its own first byte.
      firstByte = t.first[prev];
      std::size_t avail = count - pos;
      std::size_t n = WriteString(t, prev, out + pos, avail);
      if (n < avail) out[pos + n++] = firstByte;
      pos += n;
    }
    if (next < kTableSize) {
      t.prefix[next] = static_cast<std::uint16_t>(prev);
      t.suffix[next] = firstByte;
      t.first[next] = t.first[prev];
      t.length[next] = static_cast<std::uint16_t>(t.length[prev] + 1);
      ++next;
      if (next == (1 << width) && width < kMaxWidth) ++width;
    }
    prev = code;
  }
  return LzwResult::Filled;
}

std::vector<std::uint8_t> DeinterlaceGif(const std::vector<std::uint8_t>& indices, int width, int height) {
  std::vector<std::uint8_t> rows(indices.size());
  const std::size_t w = static_cast<std::size_t>(width);
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  std::size_t stored = 0;
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass], ++stored) {
      std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(stored * w), w,
                  rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * w));
    }
  }
  return rows;
}

}  // namespace QOR

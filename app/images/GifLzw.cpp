#include <algorithm>
#include <array>

#include "app/images/GifData.h"

namespace QOR {
namespace {

constexpr int kTableSize = 4096;
constexpr int kMaxWidth = 12;

// The code table as a tree: each string is its prefix code's string plus one
// byte. Every code also keeps a jump to an ancestor (skew-binary jump
// pointers), so the bytes at any depth of a long string are reached in a
// logarithmic number of steps, and a string mostly off the screen costs only
// what it writes. Entries are set before they are read (a literal when it is
// read, a string when it is made), so the table is never cleared.
class LzwTable {
 public:
  void SetLiteral(int code) {
    const auto c = static_cast<std::uint16_t>(code);
    prefix_[c] = jump_[c] = c;
    length_[c] = 1;
    suffix_[c] = first_[c] = static_cast<std::uint8_t>(code);
  }
  void Add(int code, int prefix, std::uint8_t last) {
    prefix_[code] = static_cast<std::uint16_t>(prefix);
    suffix_[code] = last;
    first_[code] = first_[prefix];
    length_[code] = static_cast<std::uint16_t>(length_[prefix] + 1);
    const int j = jump_[prefix];
    const bool even = length_[prefix] - length_[j] == length_[j] - length_[jump_[j]];
    jump_[code] = even ? jump_[j] : static_cast<std::uint16_t>(prefix);
  }
  std::size_t Length(int code) const { return length_[code]; }
  std::uint8_t First(int code) const { return first_[code]; }
  // Bytes [from, to) of code's string, written to out[0, to - from).
  void Write(int code, std::size_t from, std::size_t to, std::uint8_t* out) const {
    int k = Ancestor(code, to);
    for (std::size_t i = to - from; i-- > 0;) {
      out[i] = suffix_[k];
      k = prefix_[k];
    }
  }

 private:
  // The prefix of code's string that is depth bytes long (depth >= 1).
  int Ancestor(int code, std::size_t depth) const {
    while (length_[code] > depth) code = length_[jump_[code]] >= depth ? jump_[code] : prefix_[code];
    return code;
  }

  std::array<std::uint16_t, kTableSize> prefix_;
  std::array<std::uint16_t, kTableSize> jump_;
  std::array<std::uint16_t, kTableSize> length_;
  std::array<std::uint8_t, kTableSize> suffix_;
  std::array<std::uint8_t, kTableSize> first_;
};

// Where an image's indices go: the runs of positions in the stream (stored
// row order) that fall inside the area, in stream order, each with its offset
// in the area's output (row order, the area's width a row).
class AreaRuns {
 public:
  struct Run {
    std::size_t start = 0, end = 0, out = 0;
  };

  // The area in the image's own coordinates, right and bottom exclusive.
  AreaRuns(std::size_t width, std::size_t height, bool interlaced, std::size_t left, std::size_t top, std::size_t right,
           std::size_t bottom)
      : width_(width), left_(left), right_(right), top_(top), area_width_(right - left) {
    if (left >= right || top >= bottom) return;
    if (!interlaced) {
      AddBand(top, bottom - top, top, 1);
    } else {
      static constexpr std::size_t kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
      std::size_t stored = 0;
      for (int pass = 0; pass < 4; ++pass) {
        const std::size_t start = kStart[pass], step = kStep[pass];
        auto rowsBefore = [&](std::size_t row) { return row <= start ? 0 : (row - start + step - 1) / step; };
        const std::size_t rows = rowsBefore(height);
        const std::size_t first = rowsBefore(top), last = std::min(rowsBefore(bottom), rows);
        if (first < last) AddBand(stored + first, last - first, start + step * first, step);
        stored += rows;
      }
    }
    if (band_count_ > 0) {
      const Band& b = bands_[band_count_ - 1];
      end_ = (b.firstStored + b.rows - 1) * width_ + right_;
    }
  }

  // Where the last run ends; 0 when there is none.
  std::size_t End() const { return end_; }

  bool Next(Run& run) {
    while (band_ < band_count_) {
      const Band& b = bands_[band_];
      if (b.step == 1 && left_ == 0 && right_ == width_) {
        // Whole rows, one after another in the stream and in the output.
        run = {b.firstStored * width_, (b.firstStored + b.rows) * width_, (b.firstRow - top_) * area_width_};
        ++band_;
        return true;
      }
      if (row_ < b.rows) {
        const std::size_t stored = b.firstStored + row_, row = b.firstRow + b.step * row_;
        run = {stored * width_ + left_, stored * width_ + right_, (row - top_) * area_width_};
        ++row_;
        return true;
      }
      ++band_;
      row_ = 0;
    }
    return false;
  }

 private:
  // Consecutive stored rows that land on every step-th row from firstRow.
  struct Band {
    std::size_t firstStored = 0, rows = 0, firstRow = 0, step = 1;
  };
  void AddBand(std::size_t firstStored, std::size_t rows, std::size_t firstRow, std::size_t step) {
    bands_[band_count_++] = {firstStored, rows, firstRow, step};
  }

  std::size_t width_, left_, right_, top_, area_width_;
  std::array<Band, 4> bands_{};
  int band_count_ = 0;
  int band_ = 0;
  std::size_t row_ = 0;
  std::size_t end_ = 0;
};

// Writes what of code's string (at stream position pos) falls inside the
// runs; run is the current one. Returns the position after the string.
std::size_t Emit(const LzwTable& table, int code, std::size_t pos, AreaRuns& runs, AreaRuns::Run& run,
                 std::uint8_t* out) {
  const std::size_t end = pos + table.Length(code);
  while (run.end <= pos) {
    if (!runs.Next(run)) return end;
  }
  if (end <= run.start) return end;
  if (pos >= run.start && end <= run.end) {
    table.Write(code, 0, end - pos, out + run.out + (pos - run.start));
    return end;
  }
  // Across runs: each piece is written from its own depth of the string.
  AreaRuns ahead = runs;
  AreaRuns::Run piece = run;
  do {
    const std::size_t from = std::max(piece.start, pos), to = std::min(piece.end, end);
    if (from < to) table.Write(code, from - pos, to - pos, out + piece.out + (from - piece.start));
  } while (piece.end < end && ahead.Next(piece) && piece.start < end);
  return end;
}

LzwResult DecodeRuns(const std::uint8_t* data, std::size_t size, int minCodeSize, AreaRuns runs, std::uint8_t* out) {
  AreaRuns::Run run;
  if (!runs.Next(run)) return LzwResult::Filled;
  if (minCodeSize < 1 || minCodeSize > 11) return LzwResult::BadCodeSize;
  const std::size_t last = runs.End();
  LzwTable table;
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  int next = clear + 2;
  int width = minCodeSize + 1;
  int prev = -1;
  std::uint64_t acc = 0;
  int bits = 0;
  std::size_t in = 0;
  std::size_t pos = 0;
  while (true) {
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
      table.SetLiteral(code);
    } else {
      if (code > next || (code == next && next >= kTableSize)) return LzwResult::Corrupt;
      if (code < clear) table.SetLiteral(code);
      if (next < kTableSize) {
        // For the string being defined (code == next): the previous one plus its own first byte.
        table.Add(next, prev, code < next ? table.First(code) : table.First(prev));
        ++next;
        if (next == (1 << width) && width < kMaxWidth) ++width;
      }
    }
    pos = Emit(table, code, pos, runs, run, out);
    prev = code;
    if (pos >= last) return LzwResult::Filled;
  }
}

}  // namespace

GifArea ClipToScreen(const GifImageBlock& image, int screenWidth, int screenHeight) {
  GifArea area;
  area.left = std::min<int>(image.left, screenWidth);
  area.top = std::min<int>(image.top, screenHeight);
  area.right = std::min<int>(image.left + image.width, screenWidth);
  area.bottom = std::min<int>(image.top + image.height, screenHeight);
  return area;
}

LzwResult DecodeImageArea(const GifImageBlock& image, const GifArea& area, std::uint8_t* out) {
  if (area.empty()) return LzwResult::Filled;
  const auto local = [](int screen, int origin) { return static_cast<std::size_t>(screen - origin); };
  AreaRuns runs(image.width, image.height, image.interlaceFlag, local(area.left, image.left),
                local(area.top, image.top), local(area.right, image.left), local(area.bottom, image.top));
  return DecodeRuns(image.data.data(), image.data.size(), image.lzwMinimumCodeSize, runs, out);
}

LzwResult DecodeLzwV2(const std::uint8_t* data, std::size_t size, int minCodeSize, std::uint8_t* out,
                      std::size_t count) {
  return DecodeRuns(data, size, minCodeSize, AreaRuns(count, 1, false, 0, 0, count, 1), out);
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

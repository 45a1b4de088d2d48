#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// A colour of four 8-bit channels, the texture's storage format.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 FromColor(Color c);
  Color ToColor() const;
};

enum class TextureFormat { RGBA32 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// An RGBA32 image in memory. Row 0 is the bottom row, as texture coordinates
// run upwards; decoding and encoding flip the top-down rows of the files.
class Texture2D : public Object {
 public:
  Texture2D(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return TextureFormat::RGBA32; }
  FilterMode filterMode() const { return filter_mode_; }
  void set_filterMode(FilterMode mode) { filter_mode_ = mode; }
  TextureWrapMode wrapMode() const { return wrap_mode_; }
  void set_wrapMode(TextureWrapMode mode) { wrap_mode_ = mode; }

  // Replaces size and pixels with the decoded PNG or JPEG. On bad data it
  // returns false and leaves the texture as it was. At most one copy of the
  // picture is held beside the texture's own while it decodes.
  bool LoadImage(const std::vector<std::uint8_t>& bytes);
  bool LoadImage(const std::uint8_t* bytes, std::size_t size);
  // The size a PNG or JPEG declares, read from its header without decoding;
  // none when the header is not one LoadImage takes.
  static std::optional<Vector2Int> ReadImageSize(const std::uint8_t* bytes, std::size_t size);
  // Empty when the texture has no pixels. Encodes the pixels where they are;
  // stb's filtered rows are the one copy it makes.
  std::vector<std::uint8_t> EncodeToPNG() const;

  // Coordinates outside the texture follow the wrap mode.
  Color GetPixel(int x, int y) const;
  // Outside the texture: ignored.
  void SetPixel(int x, int y, Color color);
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  // Ignored (with an error) unless it holds width * height colours.
  void SetPixels32(const std::vector<Color32>& pixels);
  // Marks the pixels as final for whoever uploads them (the renderer).
  void Apply() { ++version_; }
  std::uint64_t version() const { return version_; }

 private:
  int WrapCoordinate(int v, int size) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
  FilterMode filter_mode_ = FilterMode::Bilinear;
  TextureWrapMode wrap_mode_ = TextureWrapMode::Repeat;
  std::uint64_t version_ = 0;
};

}  // namespace engine

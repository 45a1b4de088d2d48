/*
 * Checks how Texture2D moves pixels in and out of PNG and JPEG bytes, and how it treats bad input,
 * sizes and coordinates. Textures keep row zero at the bottom while image files list the top row
 * first, so encoding and decoding each flip the rows. Helpers supply an image whose pixels all
 * differ, and the round-trip, rejection and header tests build on it. One test also bounds the
 * heap used while encoding and decoding.
 */
#include "engine/image/Texture2D.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/image/StbImage.h"
#include "tests/support/HeapPeak.h"

namespace engine {
namespace {

// Every pixel distinct, so a flip or a channel swap shows.
std::vector<Color32> Gradient(int w, int h) {
  std::vector<Color32> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Each channel follows its own formula: pixel (2, 1) is {80, 60, 197, 245}. Alpha drops by
      // 10 per row, so losing it would show too. The red cast wraps from x = 7 on (280 becomes
      // 24), so the sizes used here stay small.
      pixels.push_back({static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                        static_cast<std::uint8_t>(200 - x - y), static_cast<std::uint8_t>(255 - y * 10)});
    }
  }
  return pixels;
}

std::vector<std::uint8_t> GradientPng(int w, int h) {
  Texture2D t(w, h);
  t.SetPixels32(Gradient(w, h));
  return t.EncodeToPNG();
}

TEST(Texture2D, PngRoundTripKeepsEveryPixel) {
  Texture2D source(3, 4);
  source.SetPixels32(Gradient(3, 4));
  std::vector<std::uint8_t> png = source.EncodeToPNG();
  ASSERT_FALSE(png.empty());

  // Starts at another size, so the checks also prove that LoadImage resizes the texture.
  Texture2D decoded(1, 1);
  ASSERT_TRUE(decoded.LoadImage(png));
  EXPECT_EQ(decoded.width(), 3);
  EXPECT_EQ(decoded.height(), 4);
  EXPECT_EQ(decoded.GetPixels32(), source.GetPixels32());
}

TEST(Texture2D, RowZeroIsTheBottomRowOfTheFile) {
  Texture2D t(2, 2);
  t.SetPixel(0, 0, Color{1, 0, 0, 1});  // bottom-left red
  t.SetPixel(0, 1, Color{0, 0, 1, 1});  // top-left blue
  std::vector<std::uint8_t> png = t.EncodeToPNG();

  // The file is decoded without Texture2D because a round trip alone would pass even if neither
  // direction flipped the rows.
  stb::DecodedImage file;
  ASSERT_TRUE(stb::DecodeRgba(png.data(), png.size(), file));
  // Files list rows top first: the first pixel is the top-left one.
  EXPECT_EQ(file.rgba[0], 0);
  EXPECT_EQ(file.rgba[2], 255);
  // Second row, first pixel: two pixels of four bytes precede it, so its red is at byte 8 and its
  // blue at byte 10.
  const std::size_t bottom_left = 2 * 4;
  EXPECT_EQ(file.rgba[bottom_left], 255);
  EXPECT_EQ(file.rgba[bottom_left + 2], 0);

  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(png));
  EXPECT_EQ(back.GetPixel(0, 0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(back.GetPixel(0, 1), (Color{0, 0, 1, 1}));
}

TEST(Texture2D, DecodesJpeg) {
  std::vector<std::uint8_t> rgb(16 * 16 * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = 200;
    rgb[i + 1] = 40;
    rgb[i + 2] = 90;
  }
  std::vector<std::uint8_t> jpeg;
  // stb may hand over the output in several pieces, so each call appends. The vector travels
  // through the context pointer because only a lambda without captures converts to the plain
  // function pointer stb takes.
  auto append = [](void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, 16, 16, 3, rgb.data(), 95));

  Texture2D t(1, 1);
  ASSERT_TRUE(t.LoadImage(jpeg));
  EXPECT_EQ(t.width(), 16);
  // Pixel x = 7, y = 5. JPEG is lossy, hence the tolerance of 6, and it has no alpha, so 255 must
  // be filled in.
  Color32 c = t.GetPixels32()[5 * 16 + 7];
  EXPECT_NEAR(c.r, 200, 6);
  EXPECT_NEAR(c.g, 40, 6);
  EXPECT_NEAR(c.b, 90, 6);
  EXPECT_EQ(c.a, 255);
}

TEST(Texture2D, BadBytesAreRejectedAndLeaveTheTextureAlone) {
  std::vector<std::uint8_t> png = GradientPng(4, 4);
  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<std::uint8_t> corrupted = png;
  // Damage starts at byte 40, after the signature and the IHDR chunk (33 bytes together). The
  // header stays readable, so the refusal has to come from the data behind it.
  for (std::size_t i = 40; i < corrupted.size(); ++i) corrupted[i] ^= 0x5A;
  std::vector<std::uint8_t> signature_only(png.begin(), png.begin() + 8);
  const std::vector<std::uint8_t> jpeg_start = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};
  const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};

  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"text", text},
      {"gif", gif},
      {"truncated", truncated},
      {"corrupted", corrupted},
      {"signature only", signature_only},
      {"jpeg header only", jpeg_start},
  };
  for (const auto& [label, bytes] : cases) {
    // The size of 2 x 3 differs from the 4 x 4 source of the damaged files, so a resize made
    // before decoding failed would be noticed.
    Texture2D t(2, 3);
    t.SetPixels32(Gradient(2, 3));
    const auto before = t.GetPixels32();
    EXPECT_FALSE(t.LoadImage(bytes)) << label;
    EXPECT_EQ(t.width(), 2) << label;
    EXPECT_EQ(t.height(), 3) << label;
    EXPECT_EQ(t.GetPixels32(), before) << label;
  }
  Texture2D t(1, 1);
  // A null pointer is refused even when the length claims ten bytes.
  EXPECT_FALSE(t.LoadImage(nullptr, 10));
}

// With four bytes per pixel the image takes 1,048,576 bytes, so the limits are 1,310,720 for
// encoding and 2,359,296 for decoding. Decoding is allowed two full copies, since the new pixels
// are counted as well.
TEST(Texture2D, DecodingAndEncodingHoldOneCopyBesideThePixels) {
  if (!testing::HeapPeak::Available()) GTEST_SKIP() << "needs the address sanitizer's allocation hooks";
  const int side = 512;
  const std::size_t pixelBytes = std::size_t{side} * side * sizeof(Color32);
  Texture2D source(side, side);
  std::vector<Color32> pixels(static_cast<std::size_t>(side) * side);
  // Each row has a single colour, so the PNG compresses to little and hardly adds to the measured
  // peaks.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = {static_cast<std::uint8_t>(i / side), 90, 30, 255};
  source.SetPixels32(pixels);
  std::vector<std::uint8_t> png;
  std::size_t encodePeak = 0, decodePeak = 0;
  {
    // The scope limits the measurement to the encoding. The peak is copied out before the object
    // ends, and the source pixels were allocated before it began.
    testing::HeapPeak heap;
    png = source.EncodeToPNG();
    encodePeak = heap.Peak();
  }
  Texture2D decoded(0, 0);
  {
    testing::HeapPeak heap;
    ASSERT_TRUE(decoded.LoadImage(png));
    decodePeak = heap.Peak();
  }
  EXPECT_EQ(decoded.GetPixels32(), pixels);
  // stb's filtered rows, or its decoded ones, plus the new pixels; the file
  // and stb's tables are small beside them.
  EXPECT_LT(encodePeak, pixelBytes * 5 / 4);
  EXPECT_LT(decodePeak, pixelBytes * 9 / 4);
}

TEST(Texture2D, ImageSizeIsReadFromTheHeaderAlone) {
  std::vector<std::uint8_t> png = GradientPng(5, 3);
  EXPECT_EQ(Texture2D::ReadImageSize(png.data(), png.size()), (Vector2Int{5, 3}));
  // The header is all it takes: the rest may be missing.
  EXPECT_EQ(Texture2D::ReadImageSize(png.data(), 33), (Vector2Int{5, 3}));
  const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  EXPECT_EQ(Texture2D::ReadImageSize(text.data(), text.size()), std::nullopt);
  EXPECT_EQ(Texture2D::ReadImageSize(nullptr, 0), std::nullopt);
}

TEST(Texture2D, PixelsOutsideFollowTheWrapMode) {
  Texture2D t(3, 2);
  t.SetPixels32(Gradient(3, 2));
  struct Case {
    TextureWrapMode mode;
    int x, y;
    int expect_x, expect_y;
  };
  // On the 3 x 2 texture, Repeat takes -1 to the last column, 2. Mirror reflects about the edge,
  // so 3 gives 2 and -1 gives 0. MirrorOnce reflects -2 to 1, but y = 5 lies beyond its single
  // reflection and clamps to row 1.
  const Case cases[] = {
      {TextureWrapMode::Repeat, 3, 0, 0, 0},  {TextureWrapMode::Repeat, -1, -1, 2, 1},
      {TextureWrapMode::Clamp, 7, -4, 2, 0},  {TextureWrapMode::Mirror, 3, 0, 2, 0},
      {TextureWrapMode::Mirror, -1, 0, 0, 0}, {TextureWrapMode::MirrorOnce, -2, 5, 1, 1},
  };
  for (const auto& c : cases) {
    t.set_wrapMode(c.mode);
    EXPECT_EQ(t.GetPixel(c.x, c.y), t.GetPixel(c.expect_x, c.expect_y))
        << static_cast<int>(c.mode) << " " << c.x << "," << c.y;
  }
}

TEST(Texture2D, SetPixels32OfTheWrongSizeIsRefused) {
  LogCapture log;
  Texture2D t(2, 2);
  t.SetPixels32(std::vector<Color32>(3, Color32{1, 2, 3, 4}));
  // Nothing is written on a size mismatch, not even the three pixels given, so all four keep their
  // initial value.
  EXPECT_EQ(t.GetPixels32(), std::vector<Color32>(4));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPixels32"));
}

// Unlike GetPixel, writing does not apply the wrap mode: with Repeat, x = 2 would land on column
// 0.
TEST(Texture2D, SetPixelOutsideIsIgnored) {
  Texture2D t(2, 2);
  t.SetPixel(2, 0, Color::white());
  t.SetPixel(0, -1, Color::white());
  EXPECT_EQ(t.GetPixels32(), std::vector<Color32>(4));
}

}  // namespace
}  // namespace engine

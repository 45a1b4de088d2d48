/*
 * Follows sprites from direct creation through loading out of PNG bytes, including import settings
 * stored as text inside the PNG. png_text::Add writes a keyword and value into the file, the
 * sprite loader reads them back, and defaults apply where a setting is absent. The loader tests
 * register the image loaders first and unregister "sprite" at the end.
 */
#include "engine/image/Sprite.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetLoaders.h"
#include "engine/core/Log.h"
#include "engine/image/ImageAssetLoaders.h"
#include "engine/image/PngText.h"

namespace engine {
namespace {

TEST(Sprite, CreateKeepsItsPlacement) {
  auto texture = std::make_shared<Texture2D>(200, 100);
  auto sprite = Sprite::Create(texture, {50, 0, 100, 50}, {0.5f, 0}, 50, {4, 5, 6, 7});
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), texture);
  EXPECT_EQ(sprite->rect(), (Rect{50, 0, 100, 50}));
  // pivot() is in pixels of the rect, 0.5 * 100 = 50, while normalizedPivot() gives back the
  // fraction.
  EXPECT_EQ(sprite->pivot(), (Vector2{50, 0}));
  EXPECT_EQ(sprite->pixelsPerUnit(), 50);
  EXPECT_EQ(sprite->border(), (SpriteBorder{4, 5, 6, 7}));
  EXPECT_EQ(sprite->uvRect(), (Rect{0.25f, 0, 0.5f, 0.5f}));
}

TEST(Sprite, CreateRefusesARectOutsideTheTexture) {
  LogCapture log;
  auto texture = std::make_shared<Texture2D>(64, 64);
  // The rect starts inside, but 32 + 64 = 96 runs past the width of 64.
  EXPECT_FALSE(Sprite::Create(texture, {32, 32, 64, 16}));
  EXPECT_FALSE(Sprite::Create(texture, {0, 0, 0, 16}));
  EXPECT_FALSE(Sprite::Create(nullptr, {0, 0, 1, 1}));
  EXPECT_EQ(log.Count("Sprite.Create"), 3u);
}

TEST(Sprite, AssetLoaderTurnsPngBytesIntoASprite) {
  RegisterImageAssetLoaders();
  Texture2D source(5, 3);
  source.SetPixel(4, 2, Color{0, 1, 0, 1});
  RawAsset raw;
  raw.address = "Coin";
  raw.kind = "sprite";
  raw.bytes = source.EncodeToPNG();

  auto sprite = AssetLoaders::Load(raw).As<Sprite>();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name(), "Coin");
  EXPECT_EQ(sprite->rect(), (Rect{0, 0, 5, 3}));
  EXPECT_EQ(sprite->texture()->GetPixel(4, 2), (Color{0, 1, 0, 1}));

  LogCapture log;
  // The address stays "Coin" with unreadable bytes, so the logged error can be matched to the
  // asset that failed.
  raw.bytes = {1, 2, 3};
  EXPECT_FALSE(AssetLoaders::Load(raw));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Coin"));
  AssetLoaders::Unregister("sprite");
}

TEST(Sprite, AssetLoaderReadsTheImportSettingsTheFileCarries) {
  RegisterImageAssetLoaders();
  Texture2D source(40, 20);
  struct Case {
    std::string settings;
    float ppu;
    Vector2 pivot;
    SpriteBorder border;
  };
  // The second row sets only the border, so pixels per unit and pivot must keep their defaults of
  // 100 and the centre, independently of the key that is present.
  const std::vector<Case> cases = {
      {"ppu=180 pivot=0.5,0 border=8,6,8,10", 180, {0.5f, 0}, {8, 6, 8, 10}},
      {"border=3,3,3,3", 100, {0.5f, 0.5f}, {3, 3, 3, 3}},
      {"", 100, {0.5f, 0.5f}, {}},
  };
  for (const auto& c : cases) {
    RawAsset raw;
    raw.address = "Panel";
    raw.kind = "sprite";
    raw.bytes = source.EncodeToPNG();
    // The case without settings gets no text chunk at all, so it tests a plain PNG and not an
    // empty value.
    if (!c.settings.empty()) raw.bytes = png_text::Add(raw.bytes, kSpriteSettingsKeyword, c.settings);
    auto sprite = AssetLoaders::Load(raw).As<Sprite>();
    ASSERT_TRUE(sprite) << c.settings;
    EXPECT_EQ(sprite->pixelsPerUnit(), c.ppu) << c.settings;
    EXPECT_EQ(sprite->normalizedPivot(), c.pivot) << c.settings;
    EXPECT_EQ(sprite->border(), c.border) << c.settings;
  }
  AssetLoaders::Unregister("sprite");
}

TEST(PngText, ReadsWhatWasAddedAndNothingFromOtherBytes) {
  const auto png = Texture2D(2, 2).EncodeToPNG();
  const auto tagged = png_text::Add(png, "k", "v=1");
  EXPECT_EQ(png_text::Read(tagged.data(), tagged.size(), "k"), "v=1");
  EXPECT_EQ(png_text::Read(tagged.data(), tagged.size(), "other"), std::nullopt);
  EXPECT_EQ(png_text::Read(png.data(), png.size(), "k"), std::nullopt);
  // A chunk length past the end of a cut file stops the walk.
  const std::vector<std::uint8_t> cut(tagged.begin(), tagged.begin() + 40);
  // The signature (8 bytes) and the IHDR chunk (25) end at byte 33, so a cut at 40 leaves seven
  // bytes of the next chunk, too few even for its length and type.
  EXPECT_EQ(png_text::Read(cut.data(), cut.size(), "k"), std::nullopt);
  const std::vector<std::uint8_t> junk = {1, 2, 3};
  // Bytes that are not a PNG come back unchanged.
  EXPECT_EQ(png_text::Add(junk, "k", "v"), junk);
  Texture2D decoded(0, 0);
  // The added chunk must not disturb ordinary decoding.
  EXPECT_TRUE(decoded.LoadImage(tagged));
}

}  // namespace
}  // namespace engine

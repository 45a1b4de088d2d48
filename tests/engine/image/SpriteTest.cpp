/*
 * Checks that Sprite::Create keeps its arguments and refuses bad rectangles, and that the loader
 * registered for the kind "sprite" turns PNG bytes into a named sprite covering the whole image.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLoaders.h"
#include "engine/core/Log.h"
#include "engine/image/ImageAssetLoaders.h"
#include "engine/image/Sprite.h"

namespace engine {
namespace {

TEST(Sprite, CreateKeepsItsPlacement) {
  auto texture = std::make_shared<Texture2D>(200, 100);
  auto sprite = Sprite::Create(texture, {50, 0, 100, 50}, {0.5f, 0}, 50, {4, 5, 6, 7});
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), texture);
  EXPECT_EQ(sprite->rect(), (Rect{50, 0, 100, 50}));
  // The pivot goes in as a fraction of the rect and comes out in pixels: 0.5 * 100 = 50.
  EXPECT_EQ(sprite->pivot(), (Vector2{50, 0}));
  EXPECT_EQ(sprite->pixelsPerUnit(), 50);
  EXPECT_EQ(sprite->border(), (SpriteBorder{4, 5, 6, 7}));
  // Divided by the texture size: 50 / 200, 0 / 100, 100 / 200, 50 / 100.
  EXPECT_EQ(sprite->uvRect(), (Rect{0.25f, 0, 0.5f, 0.5f}));
}

TEST(Sprite, CreateRefusesARectOutsideTheTexture) {
  LogCapture log;
  auto texture = std::make_shared<Texture2D>(64, 64);
  EXPECT_FALSE(Sprite::Create(texture, {32, 32, 64, 16}));
  EXPECT_FALSE(Sprite::Create(texture, {0, 0, 0, 16}));
  EXPECT_FALSE(Sprite::Create(nullptr, {0, 0, 1, 1}));
  // One log entry for each refusal: too wide (32 + 64 > 64), zero width and no texture.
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
  raw.bytes = {1, 2, 3};
  EXPECT_FALSE(AssetLoaders::Load(raw));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Coin"));
  // The registration outlives the test body unless it is removed.
  AssetLoaders::Unregister("sprite");
}

}  // namespace
}  // namespace engine

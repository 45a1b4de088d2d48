/*
 * Registers the loader that makes a Sprite from an asset's raw bytes. The bytes are used twice:
 * decoded into a texture, then searched for a PNG text chunk with the import settings. An image
 * without that chunk, such as a JPEG, gets the defaults.
 */
#include "engine/image/ImageAssetLoaders.h"

#include <sstream>

#include "engine/assets/AssetLoaders.h"
#include "engine/core/Log.h"
#include "engine/image/PngText.h"
#include "engine/image/Sprite.h"

namespace engine {
namespace {

// A sprite's import settings, as its file's text chunk holds them:
// "ppu=180 pivot=0.5,0.5 border=l,b,r,t"; missing fields keep the defaults.
struct SpriteSettings {
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};
  SpriteBorder border;
};

SpriteSettings ReadSettings(const std::vector<std::uint8_t>& bytes) {
  SpriteSettings s;
  auto text = png_text::Read(bytes.data(), bytes.size(), kSpriteSettingsKeyword);
  if (!text) return s;
  std::istringstream fields(*text);
  std::string field;
  // Fields are split at white space, so a value must hold none: in "pivot=0.5, 0.5" the second
  // number becomes a field without '=' and is skipped.
  while (fields >> field) {
    const auto eq = field.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = field.substr(0, eq);
    std::istringstream value(field.substr(eq + 1));
    char comma = 0;
    if (key == "ppu") {
      value >> s.pixelsPerUnit;
    } else if (key == "pivot") {
      value >> s.pivot.x >> comma >> s.pivot.y;
    } else if (key == "border") {
      value >> s.border.left >> comma >> s.border.bottom >> comma >> s.border.right >> comma >> s.border.top;
    }
  }
  return s;
}

}  // namespace

void RegisterImageAssetLoaders() {
  AssetLoaders::Register<Sprite>("sprite", [](const RawAsset& raw) -> std::shared_ptr<Sprite> {
    auto texture = std::make_shared<Texture2D>(0, 0);
    if (!texture->LoadImage(raw.bytes)) {
      Log::Error("sprite " + raw.address + ": not a PNG or JPEG image");
      return nullptr;
    }
    texture->set_name(raw.address);
    // Made after decoding, when the size is known, and before the texture is moved into the
    // sprite.
    const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    const SpriteSettings s = ReadSettings(raw.bytes);
    auto sprite = Sprite::Create(std::move(texture), whole, s.pivot, s.pixelsPerUnit, s.border);
    if (sprite) sprite->set_name(raw.address);
    return sprite;
  });
}

}  // namespace engine

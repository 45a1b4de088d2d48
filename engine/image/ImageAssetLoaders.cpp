#include "engine/image/ImageAssetLoaders.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/core/Log.h"
#include "engine/image/Sprite.h"

namespace engine {

void RegisterImageAssetLoaders() {
  AssetLoaders::Register<Sprite>("sprite", [](const RawAsset& raw) -> std::shared_ptr<Sprite> {
    auto texture = std::make_shared<Texture2D>(0, 0);
    if (!texture->LoadImage(raw.bytes)) {
      Log::Error("sprite " + raw.address + ": not a PNG or JPEG image");
      return nullptr;
    }
    texture->set_name(raw.address);
    const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    auto sprite = Sprite::Create(std::move(texture), whole);
    if (sprite) sprite->set_name(raw.address);
    return sprite;
  });
}

}  // namespace engine

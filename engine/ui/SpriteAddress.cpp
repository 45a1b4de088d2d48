/*
 * Loads a sprite synchronously from the default asset package; an empty address, a package that is
 * not ready or a failed load all give null.
 */
#include "engine/ui/SpriteAddress.h"

#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"

namespace engine {

std::shared_ptr<Sprite> LoadSpriteByAddress(const std::string& address) {
  auto* package = AssetSystem::TryGetDefaultPackage();
  if (!package || !package->IsInitialized() || address.empty()) return nullptr;
  auto handle = package->LoadAssetSync(address);
  if (!handle || handle->status() != AsyncOperation::Status::Succeeded) return nullptr;
  return handle->GetAssetObject<Sprite>();
}

}  // namespace engine

/*
 * Loads the entrance's template asynchronously and instantiates it under a given parent, or under
 * an overlay that is itself loaded first. Both paths go through LoadUnder, which logs a missing
 * package or a failed load and then gives up.
 */
#include "features/H5EntranceHost.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "features/ZEMORA_H5Entrance.h"

namespace zemora {
namespace {

constexpr const char* kPackage = "DefaultPackage";
constexpr const char* kOverlayTemplate = "H5EntranceOverlay";

// Instantiates a template of the package under parent once it has loaded;
// a parent gone meanwhile gets nothing.
void LoadUnder(const std::string& address, engine::Transform* parent,
               std::function<void(engine::GameObject*)> then = {}) {
  engine::AssetPackage* package = engine::AssetSystem::TryGetPackage(kPackage);
  if (!package) {
    engine::Log::Error("H5 entrance: no package " + std::string(kPackage) + " to load " + address + " from");
    return;
  }
  // The load may finish after the parent is destroyed; the handle then turns null where a raw
  // pointer would dangle.
  engine::Handle<engine::Transform> owner(parent);
  // A null handle alone could mean a parent that is gone or one never given. The flag tells them
  // apart: only the first cancels, the second instantiates without a parent.
  const bool hasParent = parent != nullptr;
  package->LoadAssetAsync(address)->Completed([=](engine::AssetHandle& h) {
    auto asset =
        h.status() == engine::AsyncOperation::Status::Succeeded ? h.GetAssetObject<engine::Template>() : nullptr;
    if (!asset) {
      engine::Log::Error("H5 entrance: template " + address + " failed to load: " + h.error());
      return;
    }
    if (hasParent && !owner) return;
    engine::GameObject* go = engine::Instantiate(*asset, owner.Get(), false);
    if (go && then) then(go);
  });
}

}  // namespace

void HostH5Entrance(engine::Transform* parent) { LoadUnder(ZEMORA_H5Entrance::kTemplate, parent); }

void OpenH5EntranceOverlay() {
  static engine::PerEngine<bool> opened;
  // The flag is set before the load starts, so an overlay that fails to load is not tried again in
  // this engine.
  if (*opened) return;
  *opened = true;
  LoadUnder(kOverlayTemplate, nullptr, [](engine::GameObject* overlay) { HostH5Entrance(overlay->transform()); });
}

}  // namespace zemora

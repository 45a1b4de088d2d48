/*
 * Static entry points to the package list and default package kept in the current engine's
 * AssetService. Nothing is stored here, so a change of current engine changes what these calls
 * see.
 */
#include "engine/assets/AssetSystem.h"

#include "engine/assets/AssetService.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AssetService& Assets() { return Engine::Current().Service<AssetService>(); }

bool CheckInitialized(const char* call) {
  if (Assets().initialized) return true;
  Log::Error(std::string("AssetSystem.") + call + ": the asset system is not initialised");
  return false;
}

}  // namespace

void AssetSystem::Initialize() {
  // A repeated call only warns; packages and the default stay as they are.
  if (Assets().initialized) Log::Warning("AssetSystem.Initialize: already initialised");
  Assets().initialized = true;
}

bool AssetSystem::Initialized() { return Assets().initialized; }

AssetPackage* AssetSystem::CreatePackage(const std::string& name) {
  if (!CheckInitialized("CreatePackage")) return nullptr;
  if (AssetPackage* existing = TryGetPackage(name)) {
    Log::Error("AssetSystem.CreatePackage: package " + name + " already exists");
    return existing;
  }
  // The vector owns packages through unique_ptr, so the returned pointer stays valid when the
  // vector grows.
  return Assets().packages.emplace_back(std::make_unique<AssetPackage>(name)).get();
}

// Makes no initialisation check and logs nothing, which lets CreatePackage use it to test whether
// a name is free.
AssetPackage* AssetSystem::TryGetPackage(const std::string& name) {
  for (auto& p : Assets().packages) {
    if (p->PackageName() == name) return p.get();
  }
  return nullptr;
}

AssetPackage* AssetSystem::GetPackage(const std::string& name) {
  if (!CheckInitialized("GetPackage")) return nullptr;
  AssetPackage* package = TryGetPackage(name);
  if (!package) Log::Error("AssetSystem.GetPackage: no package " + name);
  return package;
}

// Stores the pointer without taking ownership; null clears the default.
void AssetSystem::SetDefaultPackage(AssetPackage* package) { Assets().default_package = package; }

AssetPackage* AssetSystem::TryGetDefaultPackage() { return Assets().default_package; }

AssetPackage* AssetSystem::GetDefaultPackage() {
  AssetPackage* package = Assets().default_package;
  if (!package) Log::Error("AssetSystem.GetDefaultPackage: no default package is set");
  return package;
}

}  // namespace engine

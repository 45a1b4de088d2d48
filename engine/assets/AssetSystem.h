#pragma once
#include <string>

#include "engine/assets/AssetPackage.h"

namespace engine {

// The asset-package system of the current engine: named packages and the
// default one. Packages live as long as the engine.
class AssetSystem {
 public:
  static void Initialize();
  static bool Initialized();
  // The existing package (and an error) when the name is taken.
  static AssetPackage* CreatePackage(const std::string& name);
  // Null (and an error) when there is none of that name.
  static AssetPackage* GetPackage(const std::string& name);
  static AssetPackage* TryGetPackage(const std::string& name);
  static void SetDefaultPackage(AssetPackage* package);
  static AssetPackage* GetDefaultPackage();
  // The default package, or null without an error when none is set.
  static AssetPackage* TryGetDefaultPackage();
};

}  // namespace engine

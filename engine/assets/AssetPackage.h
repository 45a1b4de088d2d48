#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/DecryptionServices.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

class GameObject;
class Transform;
struct CachedAsset;

struct AssetInfo {
  std::string Address;
  std::vector<std::string> Tags;
  std::string Kind;
  std::string BundleName;
};

// Offline play: the package is read from the build's own data.
struct OfflinePlayModeParameters {
  std::shared_ptr<IDecryptionServices> DecryptionServices;  // none: bundle files are plain
  std::string RootDirectory;                                // empty: "<streamingAssetsPath>/<package name>"
};

class InitializationOperation : public AsyncOperation {};

// One load of one asset. Completes (Succeeded or Failed with the reason) on a
// frame after the request; sync loads are done on return.
class AssetHandle : public AsyncOperation {
 public:
  const std::string& address() const { return address_; }
  int priority() const { return priority_; }
  // Loaded and not released.
  bool IsValid() const;
  void Completed(std::function<void(AssetHandle&)> handler);

  const LoadedAsset& AssetObject() const;
  template <class T>
  std::shared_ptr<T> GetAssetObject() const {
    return AssetObject().As<T>();
  }
  // For template assets; null (and an error) otherwise.
  GameObject* InstantiateSync(Transform* parent = nullptr) const;
  // Lets go of the asset; a pending load is dropped without completing.
  void Release();

 private:
  friend class AssetPackage;
  std::string address_;
  int priority_ = 0;
  bool released_ = false;
  std::shared_ptr<CachedAsset> asset_;
};

// A named package: its manifest, the bundles loaded so far and the loads in
// flight. Loads complete in request order, in the frame's Deliver phase;
// priority is kept on the handle and does not reorder them.
class AssetPackage {
 public:
  explicit AssetPackage(std::string name);
  ~AssetPackage();
  AssetPackage(const AssetPackage&) = delete;
  AssetPackage& operator=(const AssetPackage&) = delete;

  const std::string& PackageName() const;
  // Reads the manifest on a later frame.
  std::shared_ptr<InitializationOperation> InitializeAsync(const OfflinePlayModeParameters& parameters);
  bool IsInitialized() const;

  // In manifest order.
  std::vector<AssetInfo> GetAssetInfos(const std::string& tag) const;

  std::shared_ptr<AssetHandle> LoadAssetAsync(const std::string& address, int priority = 0);
  std::shared_ptr<AssetHandle> LoadAssetAsync(const AssetInfo& info, int priority = 0);
  std::shared_ptr<AssetHandle> LoadAssetSync(const std::string& address);

  // Drops cached assets and bundles that no handle holds.
  void UnloadUnusedAssets();
  std::size_t LoadedBundleCount() const;
  std::size_t CachedAssetCount() const;
  // The bundles that could not be read, in the order they failed. Each was
  // logged once, with why; loads that need one fail without a line of their own.
  const std::vector<std::string>& UnreadableBundles() const;

 private:
  friend class AssetService;
  struct State;
  void Update();
  std::unique_ptr<State> state_;
};

}  // namespace engine

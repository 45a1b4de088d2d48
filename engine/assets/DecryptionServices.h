#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

namespace engine {

class AssetBundle;
class AssetBundleCreateRequest;

// The bundle file a package wants loaded.
struct DecryptFileInfo {
  std::string BundleName;
  std::string FileLoadPath;
  std::uint32_t FileLoadCRC = 0;  // CRC32 of the decrypted bytes
};

// Loads an encrypted bundle file: the game supplies it to a package.
// Each operation reads FileLoadPath, decrypts it and hands the plain bytes to
// AssetBundle::LoadFromMemory / LoadFromMemoryAsync with FileLoadCRC. A stream
// left in managedStream lives as long as the bundle; services that decrypt to
// memory set it to none. A service may throw; the loads that need the bundle
// then fail.
class IDecryptionServices {
 public:
  virtual ~IDecryptionServices() = default;
  virtual std::shared_ptr<AssetBundle> LoadAssetBundle(const DecryptFileInfo& fileInfo,
                                                       std::unique_ptr<std::istream>& managedStream) = 0;
  virtual std::shared_ptr<AssetBundleCreateRequest> LoadAssetBundleAsync(
      const DecryptFileInfo& fileInfo, std::unique_ptr<std::istream>& managedStream) = 0;
};

}  // namespace engine

#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/DecryptionServices.h"

namespace zemora {

struct BundleDecryptionOptions {
  // The identifier the bundle key derives from; empty: engine::Application::identifier().
  std::string applicationIdentifier;

  // From a configuration document's "bundleAppIdentifier"; absent or not a text keeps the default.
  static BundleDecryptionOptions FromConfig(const nlohmann::json& config);
  // From the configuration resource "AppSecrets".
  static BundleDecryptionOptions FromResources();
};

// Decrypts each bundle file of "DefaultPackage" whole (AES-256-CBC, PKCS7) in
// memory and loads it from the plain bytes with the manifest's CRC. A file
// that is missing, empty, not whole blocks or badly padded throws; the package
// turns that into a failed load. A wrong key that happens to pad well is
// caught by the CRC.
class BundleDecryption : public engine::IDecryptionServices {
 public:
  explicit BundleDecryption(BundleDecryptionOptions options = {}) : options_(std::move(options)) {}

  std::shared_ptr<engine::AssetBundle> LoadAssetBundle(const engine::DecryptFileInfo& fileInfo,
                                                       std::unique_ptr<std::istream>& managedStream) override;
  std::shared_ptr<engine::AssetBundleCreateRequest> LoadAssetBundleAsync(
      const engine::DecryptFileInfo& fileInfo, std::unique_ptr<std::istream>& managedStream) override;

 private:
  std::vector<std::uint8_t> DecryptFile(const engine::DecryptFileInfo& fileInfo) const;

  BundleDecryptionOptions options_;
};

}  // namespace zemora

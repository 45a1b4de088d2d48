/*
 * Turns an encrypted bundle file into an engine asset bundle without writing plain bytes to disk.
 * Both load paths go through DecryptFile, which settles the identifier, decrypts the whole stream
 * and returns the bytes; one path decodes them on the spot, the other hands them to the engine's
 * asynchronous request. A file that cannot be opened or decrypted leaves as a BundleCryptoError
 * naming its path.
 */
#include "app/startup/BundleDecryption.h"

#include <fstream>

#include "app/startup/BundleCrypto.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"

namespace zemora {

BundleDecryptionOptions BundleDecryptionOptions::FromConfig(const nlohmann::json& config) {
  BundleDecryptionOptions options;
  // A null or array document gives the defaults, just as a missing member does.
  if (!config.is_object()) return options;
  auto member = config.find(BundleCrypto::kIdentifierMember);
  if (member != config.end() && member->is_string()) options.applicationIdentifier = member->get<std::string>();
  return options;
}

BundleDecryptionOptions BundleDecryptionOptions::FromResources() {
  return FromConfig(engine::Resources::Load(BundleCrypto::kConfigResource));
}

std::vector<std::uint8_t> BundleDecryption::DecryptFile(const engine::DecryptFileInfo& fileInfo) const {
  // Binary mode, since newline translation would alter the ciphertext.
  std::ifstream file(fileInfo.FileLoadPath, std::ios::binary);
  if (!file) throw BundleCrypto::BundleCryptoError("no bundle file " + fileInfo.FileLoadPath);
  // Derived again for every bundle: the identifier may come from configuration loaded later.
  const std::string& identifier =
      options_.applicationIdentifier.empty() ? engine::Application::identifier() : options_.applicationIdentifier;
  try {
    return BundleCrypto::Decrypt(file, identifier);
  } catch (const BundleCrypto::BundleCryptoError& e) {
    // The cipher sees only a stream, so the path is added here.
    throw BundleCrypto::BundleCryptoError(fileInfo.FileLoadPath + ": " + e.what());
  }
}

std::shared_ptr<engine::AssetBundle> BundleDecryption::LoadAssetBundle(const engine::DecryptFileInfo& fileInfo,
                                                                       std::unique_ptr<std::istream>& managedStream) {
  managedStream = nullptr;
  // Decoded without the engine's own log line, so that the package reports
  // the bundle once, with the reason.
  std::string error;
  auto bundle = engine::AssetBundle::Decode(DecryptFile(fileInfo), fileInfo.FileLoadCRC, error);
  if (!bundle) throw BundleCrypto::BundleCryptoError(fileInfo.FileLoadPath + ": " + error);
  return bundle;
}

std::shared_ptr<engine::AssetBundleCreateRequest> BundleDecryption::LoadAssetBundleAsync(
    const engine::DecryptFileInfo& fileInfo, std::unique_ptr<std::istream>& managedStream) {
  managedStream = nullptr;
  // Reading and decrypting finish before the request is made, so a bad file throws to the caller
  // instead of failing the request.
  return engine::AssetBundle::LoadFromMemoryAsync(DecryptFile(fileInfo), fileInfo.FileLoadCRC);
}

}  // namespace zemora

#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The bundle cipher, shared by the game's decryption service and the packer:
// AES-256-CBC with PKCS7 over the whole file, key and IV derived from an
// application identifier. The derivation is fixed by the bundles already
// shipped; it hides bundles from casual reading and keeps nothing secret.
namespace zemora::BundleCrypto {

// Where a deployment may set the identifier the key derives from: a member of
// a configuration resource. Without it the key derives from the application's
// own identifier.
inline constexpr const char* kConfigResource = "AppSecrets";
inline constexpr const char* kIdentifierMember = "bundleAppIdentifier";

class BundleCryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first 32 lowercase hex digits of SHA-256 of the text.
std::string Sha256HexPrefix(std::string_view text);
// The ASCII digits of Sha256HexPrefix(applicationIdentifier), cut to length
// (at most 32): 32 for the key, 16 for the IV.
std::vector<std::uint8_t> DeriveBundleKeyBytes(std::string_view applicationIdentifier, std::size_t length);

std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& plain, std::string_view applicationIdentifier);
// Reads the stream to its end. Throws BundleCryptoError on an empty input, a
// length that is not whole blocks, or bad padding (as a wrong key gives).
std::vector<std::uint8_t> Decrypt(std::istream& in, std::string_view applicationIdentifier);

}  // namespace zemora::BundleCrypto

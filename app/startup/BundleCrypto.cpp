/*
 * Encrypts and decrypts bundle data with AES-256-CBC, using a key and IV derived from the
 * application identifier. Encrypt and Decrypt both make a context with NewContext, pass data
 * through Update and finish with one Final, which handles the padding. Failures are thrown as
 * BundleCryptoError, and output is returned only after Final succeeds.
 */
#include "app/startup/BundleCrypto.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <memory>

namespace zemora::BundleCrypto {
namespace {

constexpr std::size_t kBlock = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Key and IV depend on the identifier alone, so decrypting needs exactly the string used to
// encrypt. The unique_ptr frees the context when a later step throws.
CipherContext NewContext(bool encrypt, std::string_view applicationIdentifier) {
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw BundleCryptoError("cannot make a cipher context");
  auto key = DeriveBundleKeyBytes(applicationIdentifier, 32);
  auto iv = DeriveBundleKeyBytes(applicationIdentifier, 16);
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    throw BundleCryptoError("cannot set up AES-256-CBC");
  }
  return ctx;
}

// Appends to out. The cipher can hold back part of its input or give out bytes held earlier, so a
// block of slack is reserved and then cut to what was written. Encrypting 20 bytes writes 16 here
// and leaves 4 for Final.
void Update(EVP_CIPHER_CTX* ctx, const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
  std::size_t at = out.size();
  out.resize(at + size + kBlock);
  int written = 0;
  if (EVP_CipherUpdate(ctx, out.data() + at, &written, data, static_cast<int>(size)) != 1) {
    throw BundleCryptoError("AES-256-CBC failed");
  }
  out.resize(at + static_cast<std::size_t>(written));
}

// When encrypting it writes the padded last block; when decrypting it checks and strips the
// padding. The caller supplies the message because failure means something different in each
// direction.
void Final(EVP_CIPHER_CTX* ctx, std::vector<std::uint8_t>& out, const char* failure) {
  std::size_t at = out.size();
  out.resize(at + kBlock);
  int written = 0;
  if (EVP_CipherFinal_ex(ctx, out.data() + at, &written) != 1) throw BundleCryptoError(failure);
  out.resize(at + static_cast<std::size_t>(written));
}

}  // namespace

std::string Sha256HexPrefix(std::string_view text) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
    throw BundleCryptoError("SHA-256 failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // The first 16 digest bytes give 32 lower-case digits, high half first: 0xAF becomes "af".
  for (std::size_t i = 0; i < 16; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

// The bytes are the hex characters themselves, not the values they spell. Length 32 gives the full
// text, 16 its first half, and a larger length still gives 32.
std::vector<std::uint8_t> DeriveBundleKeyBytes(std::string_view applicationIdentifier, std::size_t length) {
  std::string hex = Sha256HexPrefix(applicationIdentifier);
  if (length < hex.size()) hex.resize(length);
  return {hex.begin(), hex.end()};
}

std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& plain, std::string_view applicationIdentifier) {
  auto ctx = NewContext(true, applicationIdentifier);
  std::vector<std::uint8_t> out;
  // Padding adds 1 to 16 bytes: 20 bytes become 32, 16 become 32, and empty input becomes 16.
  out.reserve(plain.size() + kBlock);
  Update(ctx.get(), plain.data(), plain.size(), out);
  Final(ctx.get(), out, "AES-256-CBC failed");
  return out;
}

std::vector<std::uint8_t> Decrypt(std::istream& in, std::string_view applicationIdentifier) {
  auto ctx = NewContext(false, applicationIdentifier);
  std::vector<std::uint8_t> out;
  std::vector<char> chunk(64 * 1024);
  std::size_t total = 0;
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // A short last read sets the stream's fail state but still delivers bytes, so gcount decides.
    // A file of 100000 bytes comes as 65536 and then 34464.
    auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    total += got;
    Update(ctx.get(), reinterpret_cast<const std::uint8_t*>(chunk.data()), got, out);
  }
  // These checks come before Final so that a read error, an empty file or a cut-off one gets its
  // own message instead of the padding one.
  if (in.bad()) throw BundleCryptoError("bundle file could not be read");
  if (total == 0) throw BundleCryptoError("bundle file is empty");
  if (total % kBlock != 0) throw BundleCryptoError("bundle file is not a whole number of AES blocks");
  Final(ctx.get(), out, "bundle file does not decrypt: bad padding (wrong key?)");
  return out;
}

}  // namespace zemora::BundleCrypto

/*
 * Encrypts and decrypts single settings values with OpenSSL, turning each into text and back. Text
 * goes straight through the cipher; numbers and bools first become bytes, then Base64, and then
 * take the same text route, so they carry two layers of Base64. Each run fetches the key through
 * KeyText, which keeps it after the first good load and shares it under a mutex. Cipher and
 * decoding failures leave as PrefsStoreError, a missing key as its subclass PrefsKeyError.
 */
#include "app/storage/PrefsCipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Base64.h"
#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"

namespace zemora {
namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kBlockSize = 16;

std::mutex key_mutex;
// Each engine may point at another resources folder.
engine::PerEngine<std::optional<std::string>> held_key([](std::optional<std::string>& key) {
  std::lock_guard lock(key_mutex);
  key.reset();
});
// Bound once at start-up, so it counts on held_key keeping one object, which the reset empties in
// place.
std::optional<std::string>& cached_key = *held_key;

// The characters are the key bytes themselves, with no derivation, and AES-256 reads exactly 32 of
// them from the pointer, so a shorter text must not get through.
bool IsKeyText(const std::string& text) {
  return text.size() == kKeySize &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// The key never reaches a message: only where it should have come from.
std::string KeyText() {
  std::lock_guard lock(key_mutex);
  if (cached_key) return *cached_key;
  auto config = engine::Resources::Load(PrefsCipher::kResource);
  auto member = config.is_object() ? config.find(PrefsCipher::kKeyMember) : config.end();
  if (!config.is_object() || member == config.end() || !member->is_string() || !IsKeyText(member->get<std::string>())) {
    throw PrefsKeyError(std::string("PrefsCipher: the resource ") + PrefsCipher::kResource + " has no " +
                        PrefsCipher::kKeyMember + " of 32 printable ASCII characters");
  }
  // Reached only with a valid key: a failed load caches nothing, and the next call reads the
  // resource again.
  cached_key = member->get<std::string>();
  return *cached_key;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::vector<std::uint8_t> RunCipher(bool encrypt, const std::uint8_t* input, std::size_t size) {
  std::string key = KeyText();
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  const auto* key_bytes = reinterpret_cast<const unsigned char*>(key.data());
  // Room for one extra block: padding adds 1 to 16 bytes, so 8 bytes of input give 16 and 16 give
  // 32.
  std::vector<std::uint8_t> out(size + kBlockSize);
  int written = 0;
  int tail = 0;
  bool ok = ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key_bytes, nullptr, encrypt ? 1 : 0) == 1 &&
            EVP_CipherUpdate(ctx.get(), out.data(), &written, input, static_cast<int>(size)) == 1 &&
            EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) == 1;
  // Before the error check, so that a failed run clears its copy of the key too.
  std::fill(key.begin(), key.end(), '\0');
  if (!ok)
    throw PrefsStoreError(encrypt ? "PrefsCipher: encryption failed" : "PrefsCipher: bad padding or another key");
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
  auto bytes = engine::Base64Decode(text);
  if (!bytes) throw PrefsStoreError("PrefsCipher: the text is not padded Base64");
  return {bytes->begin(), bytes->end()};
}

std::string EncodeBase64(const std::uint8_t* bytes, std::size_t size) {
  return engine::Base64Encode(std::string_view(reinterpret_cast<const char*>(bytes), size));
}

std::string EncryptBytes(const std::uint8_t* bytes, std::size_t size) {
  return PrefsCipher::EncryptString(EncodeBase64(bytes, size));
}

// At least `size` bytes; the rest are ignored, as the original reader did.
std::vector<std::uint8_t> DecryptBytes(std::string_view text, std::size_t size) {
  auto bytes = DecodeBase64(PrefsCipher::DecryptString(text));
  if (bytes.size() < size) throw PrefsStoreError("PrefsCipher: the value is too short for its type");
  return bytes;
}

std::array<std::uint8_t, 4> LittleEndian(std::uint32_t bits) {
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 24)};
}

// Needs at least 4 bytes, which DecryptBytes(text, 4) ensures. The top byte is widened first
// because 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t FromLittleEndian(const std::vector<std::uint8_t>& b) {
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

}  // namespace

// Empty text still gives one block of pure padding, so no valid result is empty.
std::string PrefsCipher::EncryptString(std::string_view text) {
  auto cipher = RunCipher(true, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return EncodeBase64(cipher.data(), cipher.size());
}

std::string PrefsCipher::DecryptString(std::string_view text) {
  auto cipher = DecodeBase64(text);
  if (cipher.empty() || cipher.size() % kBlockSize != 0) {
    throw PrefsStoreError("PrefsCipher: the text is not a whole number of cipher blocks");
  }
  auto plain = RunCipher(false, cipher.data(), cipher.size());
  return {plain.begin(), plain.end()};
}

// For 1 the bytes 01 00 00 00 become "AQAAAA==", 8 characters, which encrypt to one 16-byte block
// and end as 24 characters of Base64.
std::string PrefsCipher::EncryptInt(int value) {
  auto bytes = LittleEndian(static_cast<std::uint32_t>(value));
  return EncryptBytes(bytes.data(), bytes.size());
}

int PrefsCipher::DecryptInt(std::string_view text) { return static_cast<int>(FromLittleEndian(DecryptBytes(text, 4))); }

std::string PrefsCipher::EncryptBool(bool value) {
  const std::uint8_t byte = value ? 1 : 0;
  return EncryptBytes(&byte, 1);
}

bool PrefsCipher::DecryptBool(std::string_view text) { return DecryptBytes(text, 1)[0] != 0; }

// The bit pattern is stored, not a decimal text, so the value comes back bit for bit: 1.0 is
// 0x3F800000, stored as 00 00 80 3F.
std::string PrefsCipher::EncryptFloat(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  auto bytes = LittleEndian(bits);
  return EncryptBytes(bytes.data(), bytes.size());
}

float PrefsCipher::DecryptFloat(std::string_view text) {
  std::uint32_t bits = FromLittleEndian(DecryptBytes(text, 4));
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace zemora

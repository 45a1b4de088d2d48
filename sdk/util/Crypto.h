#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The byte-level primitives under the SDK's payload cipher and the app's
// encrypted stores: AES-128 (CBC and ECB, PKCS#7), MD5, SHA-256, Base64 and
// gzip. Texts are byte strings here; every failure throws std::runtime_error.
namespace QOR::Crypto {

std::string Md5Hex(std::string_view bytes);  // 32 lowercase hex digits
std::array<std::uint8_t, 32> Sha256(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);
std::string Hex(const std::uint8_t* bytes, std::size_t size);

// Standard alphabet, "=" padded, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: the padded standard alphabet; spaces, tabs and line breaks are
// skipped as .NET's decoder skips them.
std::string Base64Decode(std::string_view text);

// key and iv are 16 bytes each.
std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);
std::string AesEcbEncrypt(std::string_view plain, std::string_view key);
std::string AesEcbDecrypt(std::string_view cipher, std::string_view key);

// Inflates a gzip stream; throws once the output would pass max_output bytes,
// so a small hostile stream cannot exhaust memory.
inline constexpr std::size_t kMaxGunzipOutput = 64u << 20;
std::string Gunzip(std::string_view gz, std::size_t max_output = kMaxGunzipOutput);

}  // namespace QOR::Crypto

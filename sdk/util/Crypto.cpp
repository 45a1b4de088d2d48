/*
 * Wraps OpenSSL's EVP calls and zlib's inflate so that callers pass and get byte strings and see
 * failures as exceptions. The four AES functions differ only in the mode, direction and IV they
 * hand to RunCipher, and the two text digests are printed by Hex. No state outlives a call: each
 * one builds its own context or stream and releases it on return or throw.
 */
#include "sdk/util/Crypto.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "engine/core/Base64.h"

namespace QOR::Crypto {
namespace {

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Lets unique_ptr free the context on every path out of RunCipher, its throws included.
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Init, update and final in one pass. Padding stays at EVP's default, PKCS#7, so encrypting adds 1
// to 16 bytes and decrypting takes them off again.
std::string RunCipher(const EVP_CIPHER* cipher, bool encrypt, std::string_view in, std::string_view key,
                      std::string_view iv) {
  if (key.size() != 16) throw std::runtime_error("AES key must be 16 bytes");
  // ECB uses no IV, so the length matters for CBC alone. EVP returns the same static object on
  // each call, which makes comparing pointers enough.
  if (cipher == EVP_aes_128_cbc() && iv.size() != 16) throw std::runtime_error("AES IV must be 16 bytes");
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw std::runtime_error("cipher context unavailable");
  const unsigned char* iv_bytes = iv.empty() ? nullptr : Bytes(iv);
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, Bytes(key), iv_bytes, encrypt ? 1 : 0) != 1) {
    throw std::runtime_error("cipher initialisation failed");
  }
  // EVP counts in int. The margin of 32 keeps both the cast below and the padded length within its
  // range.
  if (in.size() > static_cast<std::size_t>(INT32_MAX) - 32) throw std::runtime_error("input too large");
  // One block of room beyond the input: 16 bytes of plain text become 32, as a full block still
  // gets a block of padding.
  std::string out(in.size() + 16, '\0');
  int written = 0;
  int tail = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), dst, &written, Bytes(in), static_cast<int>(in.size())) != 1) {
    throw std::runtime_error("cipher update failed");
  }
  // Encrypting writes the last padded block here; decrypting checks the padding and releases the
  // bytes held back until now.
  if (EVP_CipherFinal_ex(ctx.get(), dst + written, &tail) != 1) {
    throw std::runtime_error(encrypt ? "cipher final block failed" : "bad padding or wrong key");
  }
  // For 5 bytes of plain text the update writes 0 and the final step 16, so the buffer of 21
  // shrinks to 16.
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

}  // namespace

// High half of each byte first: 0x2f gives "2f".
std::string Hex(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(size * 2, '0');
  for (std::size_t i = 0; i < size; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return out;
}

std::string Md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5 failed");
  }
  return Hex(digest, size);
}

std::array<std::uint8_t, 32> Sha256(std::string_view bytes) {
  std::array<std::uint8_t, 32> digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 || size != 32) {
    throw std::runtime_error("SHA-256 failed");
  }
  return digest;
}

std::string Sha256Hex(std::string_view bytes) {
  auto d = Sha256(bytes);
  return Hex(d.data(), d.size());
}

std::string Base64Encode(std::string_view bytes) { return engine::Base64Encode(bytes); }

std::string Base64Decode(std::string_view text) {
  auto bytes = engine::Base64Decode(text);
  if (!bytes) throw std::runtime_error("not Base64");
  return std::move(*bytes);
}

std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  return RunCipher(EVP_aes_128_cbc(), true, plain, key, iv);
}
std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
  return RunCipher(EVP_aes_128_cbc(), false, cipher, key, iv);
}
std::string AesEcbEncrypt(std::string_view plain, std::string_view key) {
  return RunCipher(EVP_aes_128_ecb(), true, plain, key, {});
}
std::string AesEcbDecrypt(std::string_view cipher, std::string_view key) {
  return RunCipher(EVP_aes_128_ecb(), false, cipher, key, {});
}

std::string Gunzip(std::string_view gz, std::size_t max_output) {
  z_stream zs{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
  // format.
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) throw std::runtime_error("inflate initialisation failed");
  // Created only after the initialisation succeeded, so inflateEnd always gets a valid stream.
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&zs, inflateEnd);
  zs.next_in = const_cast<Bytef*>(Bytes(gz));
  zs.avail_in = static_cast<uInt>(gz.size());
  std::string out;
  char chunk[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) throw std::runtime_error("not a gzip stream");
    std::size_t produced = sizeof chunk - zs.avail_out;
    // Checked before appending, so out never grows past max_output; output of exactly that size
    // passes.
    if (out.size() + produced > max_output) throw std::runtime_error("gzip output passes the size limit");
    out.append(chunk, produced);
    if (rc == Z_OK && produced == 0 && zs.avail_in == 0) throw std::runtime_error("gzip stream is truncated");
  }
  return out;
}

}  // namespace QOR::Crypto

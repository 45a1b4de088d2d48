#include "sdk/util/Crypto.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace QOR::Crypto {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsSkippedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::string RunCipher(const EVP_CIPHER* cipher, bool encrypt, std::string_view in, std::string_view key,
                      std::string_view iv) {
  if (key.size() != 16) throw std::runtime_error("AES key must be 16 bytes");
  if (cipher == EVP_aes_128_cbc() && iv.size() != 16) throw std::runtime_error("AES IV must be 16 bytes");
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw std::runtime_error("cipher context unavailable");
  const unsigned char* iv_bytes = iv.empty() ? nullptr : Bytes(iv);
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, Bytes(key), iv_bytes, encrypt ? 1 : 0) != 1) {
    throw std::runtime_error("cipher initialisation failed");
  }
  if (in.size() > static_cast<std::size_t>(INT32_MAX) - 32) throw std::runtime_error("input too large");
  std::string out(in.size() + 16, '\0');
  int written = 0;
  int tail = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), dst, &written, Bytes(in), static_cast<int>(in.size())) != 1) {
    throw std::runtime_error("cipher update failed");
  }
  if (EVP_CipherFinal_ex(ctx.get(), dst + written, &tail) != 1) {
    throw std::runtime_error(encrypt ? "cipher final block failed" : "bad padding or wrong key");
  }
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

}  // namespace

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

std::string Base64Encode(std::string_view bytes) {
  // Written through a pointer into a sized buffer: large caches are encoded
  // whole, and appending a character at a time dominated their save.
  std::string out((bytes.size() + 2) / 3 * 4, '\0');
  char* o = out.data();
  const unsigned char* p = Bytes(bytes);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = kAlphabet[(v >> 6) & 63];
    *o++ = kAlphabet[v & 63];
  }
  std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = p[i] << 16;
    if (rest == 2) v |= p[i + 1] << 8;
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    *o++ = '=';
  }
  return out;
}

std::string Base64Decode(std::string_view text) {
  static const auto kTable = [] {
    std::array<std::int8_t, 256> t{};
    t.fill(-1);
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return t;
  }();
  std::string out(text.size() / 4 * 3 + 3, '\0');
  std::size_t written = 0;
  std::uint32_t acc = 0;
  int count = 0;    // characters of the current quad
  int padding = 0;  // "=" seen; only the end of the text may hold them
  for (char c : text) {
    int v = kTable[static_cast<unsigned char>(c)];
    if (v >= 0) {
      if (padding > 0) throw std::runtime_error("not Base64: data after padding");
      acc = (acc << 6) | static_cast<std::uint32_t>(v);
    } else if (c == '=') {
      if (count < 2 || ++padding > 2) throw std::runtime_error("not Base64: misplaced padding");
      acc <<= 6;
    } else if (IsSkippedSpace(c)) {
      continue;
    } else {
      throw std::runtime_error("not Base64: bad character");
    }
    if (++count == 4) {
      out[written++] = static_cast<char>((acc >> 16) & 255);
      if (padding < 2) out[written++] = static_cast<char>((acc >> 8) & 255);
      if (padding < 1) out[written++] = static_cast<char>(acc & 255);
      count = 0;
    }
  }
  if (count != 0) throw std::runtime_error("not Base64: length is not a multiple of 4");
  out.resize(written);
  return out;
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
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) throw std::runtime_error("inflate initialisation failed");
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
    if (out.size() + produced > max_output) throw std::runtime_error("gzip output passes the size limit");
    out.append(chunk, produced);
    if (rc == Z_OK && produced == 0 && zs.avail_in == 0) throw std::runtime_error("gzip stream is truncated");
  }
  return out;
}

}  // namespace QOR::Crypto

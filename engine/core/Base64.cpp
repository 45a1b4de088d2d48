/*
 * Converts between bytes and padded base64 with OpenSSL's block functions, feeding long input in
 * pieces. Decoding drops whitespace, checks the padding, decodes, then cuts off the bytes that
 * stood for padding.
 */
#include "engine/core/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace engine {
namespace {

// OpenSSL takes int lengths: large texts go through in whole groups.
constexpr std::size_t kChunkGroups = 1 << 20;

bool IsSkippedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

unsigned char* Out(std::string& s, std::size_t at) { return reinterpret_cast<unsigned char*>(s.data() + at); }
const unsigned char* In(std::string_view s, std::size_t at) {
  return reinterpret_cast<const unsigned char*>(s.data() + at);
}

// OpenSSL reads "=" as a zero digit wherever it stands: only the last two
// places may hold it, and "x=y=" is not padding.
std::optional<int> Padding(std::string_view text) {
  const std::size_t n = text.size();
  if (n % 4 != 0) return std::nullopt;
  if (n == 0) return 0;
  const auto first_pad = text.find('=');
  if (first_pad == std::string_view::npos) return 0;
  // n is at least 4 here, so n - 2 cannot wrap.
  if (first_pad < n - 2) return std::nullopt;
  if (first_pad == n - 2 && text[n - 1] != '=') return std::nullopt;
  // "QQ==" gives 2 and "QUI=" gives 1.
  return static_cast<int>(n - first_pad);
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  std::string out((bytes.size() + 2) / 3 * 4, '\0');
  // A multiple of 3, so padding can appear in the last piece only.
  const std::size_t chunk = 3 * kChunkGroups;
  std::size_t written = 0;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    const std::size_t length = std::min(chunk, bytes.size() - at);
    // The call also writes a closing NUL that it does not count: the next piece overwrites it, and
    // the last one lands on the string's own terminator.
    written += static_cast<std::size_t>(EVP_EncodeBlock(Out(out, written), In(bytes, at), static_cast<int>(length)));
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string compact;
  if (std::any_of(text.begin(), text.end(), IsSkippedSpace)) {
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact), [](char c) { return !IsSkippedSpace(c); });
    // The view now points into compact, which is why compact is declared outside this block.
    text = compact;
  }
  const auto padding = Padding(text);
  if (!padding) return std::nullopt;
  std::string out(text.size() / 4 * 3, '\0');
  const std::size_t chunk = 4 * kChunkGroups;
  std::size_t written = 0;
  for (std::size_t at = 0; at < text.size(); at += chunk) {
    const std::size_t length = std::min(chunk, text.size() - at);
    const int decoded = EVP_DecodeBlock(Out(out, written), In(text, at), static_cast<int>(length));
    if (decoded < 0) return std::nullopt;
    written += static_cast<std::size_t>(decoded);
  }
  // OpenSSL counts padding as zero bytes: "QQ==" decodes to 3, less 2 leaves the single byte "A".
  out.resize(written - static_cast<std::size_t>(*padding));
  return out;
}

}  // namespace engine

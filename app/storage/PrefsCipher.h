#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace zemora {

// The one error of the encrypted settings: a stored entry that cannot be
// decoded (bad Base64, bad padding, too short for its type, written under
// another key) or a key text that the configuration does not provide.
class PrefsStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The configuration gives no usable key: nothing stored is damaged, but no
// encrypted entry can be read or written, so no reader should replace one.
class PrefsKeyError : public PrefsStoreError {
 public:
  using PrefsStoreError::PrefsStoreError;
};

// AES-256-ECB with PKCS#7 over UTF-8 text, written as padded Base64. The key
// is the 32 ASCII characters of "prefsKeyText" in the configuration resource
// "AppSecrets", read on first use. ECB stays: stored names and values depend
// on it being deterministic.
class PrefsCipher {
 public:
  static constexpr const char* kResource = "AppSecrets";
  static constexpr const char* kKeyMember = "prefsKeyText";

  static std::string EncryptString(std::string_view text);
  static std::string DecryptString(std::string_view text);
  // Each is EncryptString(Base64(the value's little-endian bytes)); a reader
  // needs at least the value's bytes and ignores any beyond them.
  static std::string EncryptInt(int value);
  static int DecryptInt(std::string_view text);
  static std::string EncryptBool(bool value);
  static bool DecryptBool(std::string_view text);
  static std::string EncryptFloat(float value);
  static float DecryptFloat(std::string_view text);
};

}  // namespace zemora

#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace QOR {

// The payload cipher of the SDK: AES-128-CBC with PKCS#7 under a key and IV
// derived from the registrable domain of a service address. The scheme is
// fixed by the maker's servers and by files already stored with it.
//
// Texts stand for .NET strings; an empty result stands for null.
class EncryUtil {
 public:
  enum class EntryType { AES = 0, Base64 = 1 };

  // The address an empty url stands for: the configured server address,
  // handed in by the configuration (QORConfig); "" until then.
  static std::function<std::string()>& DefaultAddress();

  // An empty url means DefaultAddress(). Throws std::runtime_error
  // "加密失败：<cause>" when the cipher fails.
  static std::string EncryData(std::string_view content, std::string_view url, EntryType entryType);
  // On any failure logs "解密失败：<cause>" as an engine error and returns content.
  static std::string DecrypData(std::string_view content, std::string_view url, EntryType entryType);

  // Key and IV texts for the address, derived once and cached by its exact text.
  static const std::string& GetPPPP(const std::string& url);
  static const std::string& GetVVVV(const std::string& url);
  static void InitPV(const std::string& url);

  // Empty in, empty out. Both throw on failure.
  static std::string AesEncrypt(std::string_view str, std::string_view key, std::string_view iv);
  static std::string AesDecrypt(std::string_view str, std::string_view key, std::string_view iv);

  // The registrable domain of the address ("example.com"), or "" when its
  // ending is in no listed suffix (ports and IP addresses included).
  static std::string GetTopDomainName(std::string_view domain);
};

}  // namespace QOR

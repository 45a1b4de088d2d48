/*
 * Encrypts and decrypts texts under a key and IV computed from a service address. The address is
 * cut down to its domain, the domain is hashed with MD5, and the two halves of the hex digest
 * serve as key and IV for AES-CBC, with Base64 around the result. Both halves are cached under the
 * address as given, so two spellings of one domain take two entries with equal contents. The steps
 * of the domain cut decide the key, so changing them makes existing data unreadable.
 */
#include "sdk/util/EncryUtil.h"

#include <array>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "sdk/util/Crypto.h"

namespace QOR {
namespace {

struct KeyCaches {
  std::unordered_map<std::string, std::string> codeDict;    // address -> key text
  std::unordered_map<std::string, std::string> offsetDict;  // address -> IV text
};

KeyCaches& Caches() {
  static engine::PerEngine<KeyCaches> caches;
  return *caches;
}

// Tried in order, so a longer ending must stand before one it contains. With ".cn" ahead of
// ".com.cn", "shop.example.com.cn" would give "com.cn" instead of "example.com.cn".
constexpr std::array<std::string_view, 27> kSuffixes = {
    ".com.cn", ".gov.cn", ".cn",   ".com",  ".net",    ".org",  ".so", ".co",   ".mobi",
    ".tel",    ".biz",    ".info", ".name", ".me",     ".cc",   ".tv", ".asiz", ".hk",
    ".xyz",    ".top",    ".vip",  ".club", ".online", ".live", ".nl", ".la",   ".tangclub"};

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Removes every occurrence of from, which must not be empty: the search would then never advance.
std::string ReplaceAll(std::string_view s, std::string_view from) {
  std::string out;
  out.reserve(s.size());
  std::size_t at = 0;
  for (std::size_t hit = s.find(from); hit != std::string_view::npos; hit = s.find(from, at)) {
    out.append(s.substr(at, hit - at));
    at = hit + from.size();
  }
  out.append(s.substr(at));
  return out;
}

std::string Trimmed(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// The source is tested first because calling an empty std::function throws.
std::string AddressOrDefault(std::string_view url) {
  if (!url.empty()) return std::string(url);
  const auto& source = EncryUtil::DefaultAddress();
  return source ? source() : std::string();
}

}  // namespace

std::function<std::string()>& EncryUtil::DefaultAddress() {
  static std::function<std::string()> source;
  return source;
}

std::string EncryUtil::GetTopDomainName(std::string_view domain) {
  std::string s = Trimmed(domain);
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (std::string_view scheme : {"http://", "https://", "www."}) {
    if (StartsWith(s, scheme)) s = ReplaceAll(s, scheme);
  }
  if (auto slash = s.find('/'); slash != std::string::npos && slash > 0) s.resize(slash);
  for (std::string_view suffix : kSuffixes) {
    if (!EndsWith(s, suffix)) continue;
    // Every occurrence goes, not just the ending: keys already in use depend on it.
    std::string rest = ReplaceAll(s, suffix);
    if (auto dot = rest.rfind('.'); dot != std::string::npos && dot > 0) {
      // Drops everything up to the last dot, leaving the label next to the suffix. The view points
      // into rest, which is replaced only after ReplaceAll has built its result.
      rest = ReplaceAll(rest, std::string_view(rest).substr(0, dot + 1));
    }
    return rest + std::string(suffix);
  }
  return "";
}

// The 32 hex digits split into two texts of 16 characters, which are used as bytes directly and so
// meet the cipher's length rule. Filling both maps at once lets either getter run first.
void EncryUtil::InitPV(const std::string& url) {
  std::string h = Crypto::Md5Hex(GetTopDomainName(url));
  Caches().codeDict[url] = h.substr(0, 16);
  Caches().offsetDict[url] = h.substr(16, 16);
}

// The reference stays valid while other addresses are added, since unordered_map does not move its
// elements when it grows.
const std::string& EncryUtil::GetPPPP(const std::string& url) {
  auto& dict = Caches().codeDict;
  auto it = dict.find(url);
  if (it == dict.end()) {
    InitPV(url);
    it = dict.find(url);
  }
  return it->second;
}

const std::string& EncryUtil::GetVVVV(const std::string& url) {
  auto& dict = Caches().offsetDict;
  auto it = dict.find(url);
  if (it == dict.end()) {
    InitPV(url);
    it = dict.find(url);
  }
  return it->second;
}

// Empty text is returned early, as padding would otherwise turn it into a whole block.
std::string EncryUtil::AesEncrypt(std::string_view str, std::string_view key, std::string_view iv) {
  if (str.empty()) return {};
  return Crypto::Base64Encode(Crypto::AesCbcEncrypt(str, key, iv));
}

std::string EncryUtil::AesDecrypt(std::string_view str, std::string_view key, std::string_view iv) {
  if (str.empty()) return {};
  return Crypto::AesCbcDecrypt(Crypto::Base64Decode(str), key, iv);
}

std::string EncryUtil::EncryData(std::string_view content, std::string_view url, EntryType entryType) {
  std::string address = AddressOrDefault(url);
  // An entry type other than AES yields an empty result here, whereas DecrypData hands its content
  // back.
  if (entryType != EntryType::AES) return {};
  try {
    return AesEncrypt(content, GetPPPP(address), GetVVVV(address));
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("加密失败：") + e.what());
  }
}

std::string EncryUtil::DecrypData(std::string_view content, std::string_view url, EntryType entryType) {
  if (entryType != EntryType::AES) return std::string(content);
  try {
    // Resolved inside the try, so a failing address source is logged like a cipher failure; in
    // EncryData it reaches the caller without the prefix.
    std::string address = AddressOrDefault(url);
    return AesDecrypt(content, GetPPPP(address), GetVVVV(address));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("解密失败：") + e.what());
    return std::string(content);
  }
}

}  // namespace QOR

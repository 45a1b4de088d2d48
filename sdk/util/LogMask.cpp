#include "sdk/util/LogMask.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <vector>

#include "engine/core/PerEngine.h"

namespace QOR {
namespace {

constexpr std::size_t kShownEachSide = 4;
constexpr std::size_t kShortestRemembered = 4;

constexpr std::array<std::string_view, 9> kSecretKeys = {"token",   "appSecret", "maxAppKey",  "afDevKey", "fbToken",
                                                         "account", "name",      "personalId", "fbappID"};
constexpr std::array<std::string_view, 11> kIdKeys = {"googleAdvertisingId", "gaid",  "oaid",     "androidID",
                                                      "androidId",           "idfa",  "idfv",     "imei",
                                                      "deviceNumber",        "batId", "privateId"};

template <std::size_t N>
bool In(const std::array<std::string_view, N>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

struct Known {
  std::string value;
  std::string shown;
  // Masked only where it stands alone: a short value is part of many words.
  bool wholeWord = false;
  // Also found with blanks between its characters, as an account is typed.
  bool blanksInside = false;
};

struct Registry {
  std::mutex mutex;
  std::vector<Known> values;  // longest first, so a value inside another is masked with it
};

// Each run learns its values afresh: what an earlier engine knew proves
// nothing about what this one masks.
Registry& R() {
  static engine::PerEngine<Registry> registry([](Registry& r) {
    std::lock_guard<std::mutex> lock(r.mutex);
    r.values.clear();
  });
  return *registry;
}

void Remember(Known known) {
  if (known.value.empty()) return;
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (auto& k : r.values) {
    if (k.value != known.value) continue;
    k.blanksInside = k.blanksInside || known.blanksInside;
    return;
  }
  auto at = std::find_if(r.values.begin(), r.values.end(),
                         [&](const Known& k) { return k.value.size() < known.value.size(); });
  r.values.insert(at, std::move(known));
}

// Bytes of UTF-8 sequences count as letters.
bool WordCharacter(char c) {
  return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c));
}

bool StandsAlone(const std::string& text, std::size_t at, std::size_t end) {
  return (at == 0 || !WordCharacter(text[at - 1])) && (end == text.size() || !WordCharacter(text[end]));
}

// The end of k.value in text from at, or npos when it is not there.
std::size_t MatchEnd(const std::string& text, std::size_t at, const Known& k) {
  std::size_t i = at;
  for (std::size_t v = 0; v < k.value.size(); ++v, ++i) {
    while (v > 0 && k.blanksInside && i < text.size() && text[i] == ' ' && k.value[v] != ' ') ++i;
    if (i == text.size() || text[i] != k.value[v]) return std::string::npos;
  }
  return i;
}

// Where a match of k may start: its first character when blanks may follow it.
std::size_t NextCandidate(const std::string& text, std::size_t from, const Known& k) {
  return k.blanksInside ? text.find(k.value.front(), from) : text.find(k.value, from);
}

void MaskKnown(std::string& text, const Known& k) {
  for (auto at = NextCandidate(text, 0, k); at != std::string::npos; at = NextCandidate(text, at, k)) {
    const std::size_t end = MatchEnd(text, at, k);
    if (end == std::string::npos || (k.wholeWord && !StandsAlone(text, at, end))) {
      ++at;
      continue;
    }
    text.replace(at, end - at, k.shown);
    at += k.shown.size();
  }
}

void MaskInPlace(nlohmann::ordered_json& j) {
  if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      if (In(kSecretKeys, key) && !value.is_null()) {
        value = value.is_string() ? LogMask::Secret(value.get<std::string>()) : std::string(LogMask::kMask);
      } else if (value.is_string() && In(kIdKeys, key)) {
        value = LogMask::Id(value.get<std::string>());
      } else {
        MaskInPlace(value);
      }
    }
  } else if (j.is_array()) {
    for (auto& v : j) MaskInPlace(v);
  }
}

}  // namespace

std::string LogMask::Id(std::string_view id) {
  if (id.empty()) return {};
  if (id.size() < 3 * kShownEachSide) return std::string(kMask);
  return std::string(id.substr(0, kShownEachSide)) + "****" + std::string(id.substr(id.size() - kShownEachSide));
}

std::string LogMask::Secret(std::string_view secret) { return secret.empty() ? std::string() : std::string(kMask); }

std::string LogMask::Json(const nlohmann::ordered_json& j) {
  nlohmann::ordered_json copy = j;
  MaskInPlace(copy);
  return copy.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string LogMask::Text(std::string_view text) {
  auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  return parsed.is_discarded() || !parsed.is_structured() ? std::string(text) : Json(parsed);
}

std::string LogMask::Address(std::string_view url) {
  auto at = url.find('?');
  if (at == std::string_view::npos) return std::string(url);
  auto equals = url.find('=', at);
  auto keep = equals == std::string_view::npos ? at + 1 : equals + 1;
  return std::string(url.substr(0, keep)) + std::string(kMask);
}

void LogMask::KnowId(std::string_view id) {
  if (id.size() >= kShortestRemembered) Remember({std::string(id), Id(id)});
}
void LogMask::KnowSecret(std::string_view secret) {
  if (secret.size() >= kShortestRemembered) Remember({std::string(secret), Secret(secret)});
}

// One entry serves the account as typed, trimmed and without blanks: it is
// found with or without blanks between its characters.
void LogMask::KnowAccount(std::string_view account) {
  std::string withoutBlanks(account);
  std::erase(withoutBlanks, ' ');
  const bool shortValue = withoutBlanks.size() < kShortestRemembered;
  Remember({withoutBlanks, std::string(kMask), shortValue, true});
}

std::string LogMask::Known(std::string_view text) {
  std::string out(text);
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (const auto& k : r.values) MaskKnown(out, k);
  return out;
}

std::string LogMask::ErrorText(const std::exception& e) {
  if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&e)) {
    return "JSON parse error at byte " + std::to_string(parse->byte);
  }
  return e.what();
}

}  // namespace QOR

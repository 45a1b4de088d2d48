#include "sdk/util/LogMask.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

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
};

struct Registry {
  std::mutex mutex;
  std::vector<Known> values;  // longest first, so a value inside another is masked with it
};

Registry& R() {
  static Registry registry;
  return registry;
}

void Remember(std::string_view value, std::string shown) {
  if (value.size() < kShortestRemembered) return;
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (const auto& k : r.values) {
    if (k.value == value) return;
  }
  auto at =
      std::find_if(r.values.begin(), r.values.end(), [&](const Known& k) { return k.value.size() < value.size(); });
  r.values.insert(at, Known{std::string(value), std::move(shown)});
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

void LogMask::KnowId(std::string_view id) { Remember(id, Id(id)); }
void LogMask::KnowSecret(std::string_view secret) { Remember(secret, Secret(secret)); }

std::string LogMask::Known(std::string_view text) {
  std::string out(text);
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (const auto& k : r.values) {
    for (auto at = out.find(k.value); at != std::string::npos; at = out.find(k.value, at + k.shown.size())) {
      out.replace(at, k.value.size(), k.shown);
    }
  }
  return out;
}

std::string LogMask::ErrorText(const std::exception& e) {
  if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&e)) {
    return "JSON parse error at byte " + std::to_string(parse->byte);
  }
  return e.what();
}

}  // namespace QOR

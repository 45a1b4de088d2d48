#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace QOR {

// Member order matters on the wire and in logs.
using Json = nlohmann::ordered_json;

// Whether the JSON number converts to T without leaving its range.
template <class T>
bool FitsInteger(const Json& v) {
  using L = std::numeric_limits<T>;
  if (v.is_number_float()) {
    const double d = v.get<double>();
    return d >= static_cast<double>(L::min()) && d < static_cast<double>(L::max()) + 1.0;
  }
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(L::max());
  const std::int64_t i = v.get<std::int64_t>();
  return i >= static_cast<std::int64_t>(L::min()) &&
         (i < 0 || static_cast<std::uint64_t>(i) <= static_cast<std::uint64_t>(L::max()));
}

// Reads j[key] into out unless it is absent or null (answers are read with
// null values ignored). A value of the wrong type throws, and so does a
// number an integer member cannot hold (converting it would be undefined).
template <class T>
void ReadMember(const Json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    if (it->is_number() && !FitsInteger<T>(*it))
      throw std::out_of_range(std::string("answer member out of range: ") + key);
  }
  it->get_to(out);
}

// An absent text is written as JSON null.
inline Json OptionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// The envelope of every typed request.
struct BaseRequestBean {
  BaseRequestBean();  // draws random: 0..999998 in decimal
  std::string random;
  std::optional<std::string> new_;  // JSON key "new"
  std::optional<std::string> method;
};
// Writes random, new, method; a record's own to_json calls it first.
void to_json(Json& j, const BaseRequestBean& r);

struct BaseResponseBean {
  int code = 0;  // 0: success
  std::string msg;
};
void from_json(const Json& j, BaseResponseBean& r);

struct BaseJsonResponseBean : BaseResponseBean {
  Json data;
};
void from_json(const Json& j, BaseJsonResponseBean& r);

template <class R>
using RequestComplete = std::function<void(bool success, const R& response)>;
using OnRequestComlete =
    std::function<void(bool success, const std::string& msg, int code, const std::string& dataJson)>;

// The random decimal of the envelope, the nonce header and the nonce member.
std::string RandomNonceText();

}  // namespace QOR

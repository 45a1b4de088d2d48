#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/text/JsonRead.h"

namespace QOR {

// Member order matters on the wire and in logs.
using Json = nlohmann::ordered_json;

// A warning that names a member of an answer that could not be read.
void WarnUnreadableMember(const std::string& message);

// Reads j[key] into out unless it is absent or null (answers are read with
// null values ignored), as leniently as the engine's JSON reader. A member
// that still cannot be read keeps out, with a warning naming it, so the
// rest of the answer stands.
template <class T>
void ReadMember(const Json& j, const char* key, T& out) {
  using namespace engine::json_read;
  if (TryReadMember(j, key, out) == MemberRead::Unreadable) WarnUnreadableMember(UnreadableMember<T>(j, key));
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
  // Not on the wire: the service's envelope was read, so code is its word,
  // not a transport, HTTP or reading failure.
  bool answered = false;
};
void from_json(const Json& j, BaseResponseBean& r);

struct BaseJsonResponseBean : BaseResponseBean {
  Json data;
};
void from_json(const Json& j, BaseJsonResponseBean& r);
// The same from a parsed answer that is no longer needed: its data is moved
// out, not copied.
void from_json(Json&& j, BaseJsonResponseBean& r);

template <class R>
using RequestComplete = std::function<void(bool success, const R& response)>;
using OnRequestComlete =
    std::function<void(bool success, const std::string& msg, int code, const std::string& dataJson)>;

// The random decimal of the envelope, the nonce header and the nonce member.
std::string RandomNonceText();

}  // namespace QOR

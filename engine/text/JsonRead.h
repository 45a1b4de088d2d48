#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/text/NumberParse.h"

// JSON values read into typed members as leniently as a phone engine's usual
// JSON reader: a number into a text member reads as its JSON text, a numeric
// text into a number member reads as its number (invariant culture), and a
// float with no fraction into an integer member. Anything else of the wrong
// type cannot be read. Messages never quote the value: answers and
// configurations carry secrets.
namespace engine::json_read {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsTextMap : std::false_type {};
template <class T, class C, class A>
struct IsTextMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class J>
concept BasicJson = nlohmann::detail::is_basic_json<J>::value;

// The integral value of a JSON number or numeric text, when it has one.
template <class J>
std::optional<double> NumberOf(const J& value) {
  if (value.is_number()) return value.template get<double>();
  if (value.is_string()) {
    double d = 0;
    if (TryParseDouble(value.template get_ref<const std::string&>(), d)) return d;
  }
  return std::nullopt;
}

template <std::integral I, class J>
bool ReadInteger(const J& value, I& out) {
  if (value.is_number_integer() || value.is_number_unsigned()) {
    // Range-checked through the widest types: a value out of I's range fails.
    if (value.is_number_unsigned()) {
      auto u = value.template get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
      out = static_cast<I>(u);
      return true;
    }
    auto s = value.template get<std::int64_t>();
    if (s < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
        (s > 0 && static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))) {
      return false;
    }
    out = static_cast<I>(s);
    return true;
  }
  std::optional<double> d = NumberOf(value);
  if (!d || !std::isfinite(*d) || std::trunc(*d) != *d) return false;
  // max + 1 is a power of two, exact as a double where max itself may not be.
  if (*d < static_cast<double>(std::numeric_limits<I>::min()) ||
      !(*d < static_cast<double>(std::numeric_limits<I>::max()) + 1.0)) {
    return false;
  }
  out = static_cast<I>(*d);
  return true;
}

// Reads value into out; false leaves out as it was.
template <class T, BasicJson J>
bool TryRead(const J& value, T& out) {
  if constexpr (BasicJson<T>) {
    out = T(value);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value.is_string()) {
      out = value.template get<std::string>();
      return true;
    }
    if (!value.is_number()) return false;
    out = value.dump();
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return false;
    out = value.template get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(value, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    std::optional<double> d = NumberOf(value);
    if (!d) return false;
    out = static_cast<T>(*d);
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type inner{};
    if (!TryRead(value, inner)) return false;
    out = std::move(inner);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) return false;
    T read;
    for (const auto& element : value) {
      typename T::value_type item{};
      if (!TryRead(element, item)) return false;
      read.push_back(std::move(item));
    }
    out = std::move(read);
    return true;
  } else if constexpr (IsTextMap<T>::value) {
    if (!value.is_object()) return false;
    T read;
    for (auto it = value.begin(); it != value.end(); ++it) {
      typename T::mapped_type item{};
      if (!TryRead(it.value(), item)) return false;
      read.emplace(it.key(), std::move(item));
    }
    out = std::move(read);
    return true;
  } else {
    // A record: its own from_json reads its members, and a throw there means
    // the record as a whole cannot be read.
    if (!value.is_object()) return false;
    T read = out;
    try {
      value.get_to(read);
    } catch (const std::exception&) {
      return false;
    }
    out = std::move(read);
    return true;
  }
}

enum class MemberRead { Absent, Read, Unreadable };

// j[key] into out. An absent or null member (answers are read with null
// values ignored) and one that cannot be read leave out as it was.
template <class T, BasicJson J>
MemberRead TryReadMember(const J& j, std::string_view key, T& out) {
  if (!j.is_object()) return MemberRead::Absent;
  auto it = j.find(std::string(key));
  if (it == j.end() || it->is_null()) return MemberRead::Absent;
  return TryRead(*it, out) ? MemberRead::Read : MemberRead::Unreadable;
}

// "the member \"key\" (a string) cannot be read as a number"; the value itself is not shown.
std::string UnreadableMessage(std::string_view key, std::string_view json_type, std::string_view wanted);

template <class T>
constexpr std::string_view WantedName() {
  if constexpr (std::is_same_v<T, std::string>) {
    return "text";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "a boolean";
  } else if constexpr (std::is_integral_v<T>) {
    return "an integer";
  } else if constexpr (std::is_floating_point_v<T>) {
    return "a number";
  } else if constexpr (IsVector<T>::value) {
    return "a list";
  } else {
    return "a record";
  }
}

// The message for a member that TryReadMember found unreadable.
template <class T, BasicJson J>
std::string UnreadableMember(const J& j, std::string_view key) {
  return UnreadableMessage(key, j.find(std::string(key))->type_name(), WantedName<T>());
}

}  // namespace engine::json_read

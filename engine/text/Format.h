#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/NumberFormat.h"

namespace engine {
namespace format_detail {

std::string SignedText(std::int64_t value);
std::string UnsignedText(std::uint64_t value);
std::string Compose(std::string_view pattern, const std::string* texts, std::size_t count);

// An argument as C#'s ToString() would print it with the invariant culture.
template <class T>
std::string ToText(const T& value) {
  using V = std::decay_t<T>;
  if constexpr (std::is_same_v<V, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<V, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
    return SignedText(value);
  } else if constexpr (std::is_integral_v<V>) {
    return UnsignedText(value);
  } else if constexpr (std::is_same_v<V, float>) {
    return FormatFloat(value);
  } else if constexpr (std::is_floating_point_v<V>) {
    return FormatDouble(static_cast<double>(value));
  } else if constexpr (std::is_pointer_v<T>) {
    return value ? std::string(value) : std::string();
  } else {
    static_assert(std::is_convertible_v<const T&, std::string_view>, "Format takes numbers, bools and texts");
    return std::string(std::string_view(value));
  }
}

}  // namespace format_detail

// String.Format for positional fields: "{0}" is replaced by the first
// argument, "{1}" by the second, "{{" and "}}" stand for single braces.
// Fields with alignment or a format ("{0,5}", "{0:F2}") are not supported.
// A pattern that is not well formed is never an error: an unmatched brace or
// a field whose index has no argument stays in the result as written.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<std::string, sizeof...(Args)> texts{format_detail::ToText(args)...};
  return format_detail::Compose(pattern, texts.data(), texts.size());
}

}  // namespace engine

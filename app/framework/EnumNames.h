#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zemora {

// Member names of an enum, as C# names them: specialise with
//   static constexpr std::pair<E, std::string_view> kMembers[] = {{E::A, "A"}, ...};
template <class E>
struct EnumNames;

template <class E>
std::string EnumName(E value) {
  for (const auto& [member, name] : EnumNames<E>::kMembers) {
    if (member == value) return std::string(name);
  }
  return std::to_string(static_cast<long long>(value));
}

// Names only, never numbers.
template <class E>
std::optional<E> ParseEnumName(std::string_view text) {
  for (const auto& [member, name] : EnumNames<E>::kMembers) {
    if (name == text) return member;
  }
  return std::nullopt;
}

}  // namespace zemora

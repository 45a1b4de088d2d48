#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"

namespace engine {

// Reads an enum field that a template gives by name or by number; anything
// else keeps the fallback and is logged with the owner's name.
template <class E, std::size_t N>
E ReadEnumField(const nlohmann::json& j, const std::array<std::string_view, N>& names, E fallback, const char* owner,
                const char* what) {
  if (j.is_number_integer()) {
    const int v = engine::NumberAs<int>(j);
    if (v >= 0 && v < static_cast<int>(N)) return static_cast<E>(v);
  } else if (j.is_string()) {
    const auto s = j.get<std::string>();
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == s) return static_cast<E>(i);
    }
  }
  Log::Warning(std::string(owner) + ": unknown " + what + " " + j.dump());
  return fallback;
}

}  // namespace engine

#pragma once
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Whether d converts to T without the undefined behaviour of a value that T
// cannot hold (the JSON library converts with a plain cast).
template <class T>
bool FitsNumber(double d) {
  if constexpr (std::is_integral_v<T>) {
    // max + 1 is a power of two, exact as a double where max itself may not be.
    return std::isfinite(d) && d > static_cast<double>(std::numeric_limits<T>::min()) - 1.0 &&
           d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
  } else if constexpr (std::is_same_v<T, float>) {
    // Up to half a step above the largest float, which rounds down to it.
    static const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    return std::fabs(d) < limit;
  } else {
    return true;
  }
}

// j.get<T>(); a floating-point number that T cannot hold is refused with
// std::out_of_range, as a mistyped value is refused with a type error.
template <class T, class J>
T NumberAs(const J& j) {
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (j.is_number_float() && !FitsNumber<T>(j.template get<double>())) {
      throw std::out_of_range("the number " + j.dump() + " is out of range");
    }
  }
  return j.template get<T>();
}

// object.value(key, fallback), with the range check of NumberAs.
template <class J, class T>
auto FieldValue(const J& object, const char* key, const T& fallback) {
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (auto it = object.find(key); it != object.end()) return NumberAs<T>(*it);
    return fallback;
  } else {
    return object.value(key, fallback);
  }
}

}  // namespace engine

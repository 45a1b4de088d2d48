#include "app/framework/VectorJsonConverter.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace zemora {

double VectorJsonConverter::ShortestFloat(float value) {
  if (!std::isfinite(value)) throw VectorJsonError("a vector component is not a finite number");
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double widened = 0;
  // Reading the float's shortest text as a double and narrowing it back gives
  // the same float: a double has more than twice the float's precision.
  std::from_chars(text, written.ptr, widened);
  return widened;
}

int VectorJsonConverter::IntComponent(std::int64_t value) {
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw VectorJsonError("a vector component is out of the int range");
  }
  return static_cast<int>(value);
}

int VectorJsonConverter::IntComponent(std::uint64_t value) {
  if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
    throw VectorJsonError("a vector component is out of the int range");
  }
  return static_cast<int>(value);
}

}  // namespace zemora

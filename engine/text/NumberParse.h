#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// int.TryParse / long.TryParse / float.TryParse / double.TryParse with the
// invariant culture: leading and trailing white space, one leading sign,
// digits; floating texts may have a '.' and an exponent ("1.5e-3", ".5", "2."),
// or be "NaN" / "Infinity" (any case). Empty, garbage, thousands separators
// and values out of the type's range give false and out = 0. A floating text
// too small for the type reads as zero. Never throws.
bool TryParseInt(std::string_view text, int& out);
bool TryParseLong(std::string_view text, std::int64_t& out);
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);

}  // namespace engine

#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard alphabet, "=" padded, no line breaks.
std::string Base64Encode(std::string_view bytes);
// The padded standard alphabet; spaces, tabs and line breaks are skipped, as
// .NET's decoder skips them. Empty when the text is not such base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine

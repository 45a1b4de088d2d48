#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard alphabet with padding; binary assets travel in bundles this way.
std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
// Empty when the text is not valid padded base64.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine

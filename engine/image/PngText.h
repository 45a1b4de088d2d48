#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Text chunks of PNG files ("tEXt": a keyword, a zero byte, the text). The
// game's sprites carry their import settings in one, as the art tool writes
// them, the way nine-patch images carry their slicing in a chunk of their own.
namespace engine::png_text {

// The text of the first chunk with that keyword; empty when there is none or
// the bytes are no PNG.
std::optional<std::string> Read(const std::uint8_t* png, std::size_t size, const std::string& keyword);
// The PNG with a text chunk added before its end; unchanged when it is no PNG.
std::vector<std::uint8_t> Add(const std::vector<std::uint8_t>& png, const std::string& keyword,
                              const std::string& text);

}  // namespace engine::png_text

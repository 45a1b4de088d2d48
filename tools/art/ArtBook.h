#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zemora::art {

// What the art is drawn from: the UI fonts' bytes and the ball radii (world
// units, by level from 0) that the piece templates give their colliders.
struct ArtInputs {
  std::vector<std::uint8_t> font;
  std::vector<std::uint8_t> boldFont;
  std::vector<float> ballRadii;
};

struct ArtFile {
  std::string name;  // the sprite's address; the file is "<name>.png"
  std::vector<std::uint8_t> png;
};

// World sprites are drawn at the screen's own pixels a unit, so that they
// are copied without scaling: the main camera shows 14 units over the
// 2400-pixel screen.
inline constexpr float kWorldPixelsPerUnit = 2400.0f / 14.0f;

// The ball colours by level, shared with the effect tints of the templates.
extern const char* const kBallColours[11];

// Every sprite the templates and views name, in one look: flat colours with
// a soft top light, rounded shapes, dark outlines, white bold lettering.
std::vector<ArtFile> DrawArtBook(const ArtInputs& inputs);

}  // namespace zemora::art

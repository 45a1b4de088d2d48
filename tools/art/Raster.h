#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zemora::art {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// Hex "#RRGGBB" or "#RRGGBBAA".
Rgba Hex(const char* hex);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float k);  // k > 1 lighter, < 1 darker

// A picture being drawn: straight (not premultiplied) colours, top row first.
// Shapes are signed-distance functions in pixels (negative inside); their
// edges are anti-aliased over one pixel.
class Raster {
 public:
  Raster(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  using Distance = std::function<float(float x, float y)>;
  using Paint = std::function<Rgba(float x, float y)>;
  // Lays paint over the picture where the shape is, "over" compositing.
  void Fill(const Distance& shape, const Paint& paint);
  void Fill(const Distance& shape, Rgba colour);
  // One line of text centred at (cx, cy), its cap height `size` pixels.
  void Text(const std::vector<std::uint8_t>& font, const std::string& utf8, float cx, float cy, float size, Rgba colour,
            float outline = 0, Rgba outlineColour = {});
  // PNG bytes with the sprite import settings as a text chunk (empty: none).
  std::vector<std::uint8_t> Png(const std::string& settings) const;

 private:
  void Over(int x, int y, Rgba c, float coverage);
  int width_, height_;
  std::vector<Rgba> px_;
};

// Shapes.
Raster::Distance Circle(float cx, float cy, float r);
Raster::Distance RoundedRect(float x0, float y0, float x1, float y1, float radius);
Raster::Distance Ring(float cx, float cy, float r, float thickness);
Raster::Distance Star(float cx, float cy, float outer, float inner, int points);
Raster::Distance Inset(Raster::Distance shape, float by);
Raster::Distance Subtract(Raster::Distance a, Raster::Distance b);

}  // namespace zemora::art

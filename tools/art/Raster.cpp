/*
 * A small software painter that turns distance functions into anti-aliased pixels and encodes them
 * as PNG. Shape functions return callables giving the distance to an edge; Fill samples them at
 * every pixel and passes the coverage to Over, which does all the blending. Text builds its own
 * coverage map from font glyphs and blends through Over as well. Calls stack in order, later ones
 * on top, until Png reads the picture out.
 */
#include "tools/art/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/image/ImageAssetLoaders.h"
#include "engine/image/PngText.h"
#include "engine/image/StbImage.h"

namespace zemora::art {

// Eight digits after the optional '#' carry alpha in the lowest byte: "#FF000080" is red with
// alpha 128/255. Any other length is opaque, and text that is not hex reads as black.
Rgba Hex(const char* hex) {
  if (*hex == '#') ++hex;
  const unsigned long v = std::strtoul(hex, nullptr, 16);
  const bool alpha = std::char_traits<char>::length(hex) == 8;
  const unsigned long rgb = alpha ? v >> 8 : v;
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f,
          alpha ? (v & 255) / 255.0f : 1.0f};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// From 1 upward, k - 1 is the share of white mixed in: 1.25 goes a quarter of the way and 2 or
// more gives white. Below 1 the channels are scaled. Alpha is kept either way.
Rgba Shade(Rgba c, float k) {
  if (k >= 1) return Mix(c, {1, 1, 1, c.a}, std::min(1.0f, k - 1));
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Raster::Raster(int width, int height) : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height) {}

// x and y must lie inside the picture, as nothing here checks them. The early return also keeps
// out_a above 0 for the division. On an empty pixel the result is exactly the source colour, so
// soft edges gain no dark fringe.
void Raster::Over(int x, int y, Rgba c, float coverage) {
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  Rgba& d = px_[static_cast<std::size_t>(y) * width_ + x];
  const float out_a = a + d.a * (1 - a);
  auto blend = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / out_a; };
  d = {blend(c.r, d.r), blend(c.g, d.g), blend(c.b, d.b), out_a};
}

void Raster::Fill(const Distance& shape, const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      // Distances are taken at pixel centres: 0 gives half coverage, -0.5 or less gives full, and
      // 0.5 or more gives none. Shapes should change by about 1 a pixel, or their edges turn hard
      // or blurred.
      const float coverage = std::clamp(0.5f - shape(fx, fy), 0.0f, 1.0f);
      if (coverage > 0) Over(x, y, paint(fx, fy), coverage);
    }
  }
}

void Raster::Fill(const Distance& shape, Rgba colour) {
  Fill(shape, [colour](float, float) { return colour; });
}

namespace {

// UTF-8 to code points; a bad byte reads as itself.
std::vector<int> CodePoints(const std::string& s) {
  std::vector<int> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes, read from the lead byte's top bits. For C3 97, n is
    // 1, the lead leaves 3, and (3 << 6) | 0x17 gives 0xD7. A sequence cut off by the end of the
    // string stops early.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
    int cp = n == 0 ? c : c & (0x3F >> n);
    for (int k = 1; k <= n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n + 1;
  }
  return out;
}

}  // namespace

void Raster::Text(const std::vector<std::uint8_t>& font, const std::string& utf8, float cx, float cy, float size,
                  Rgba colour, float outline, Rgba outlineColour) {
  stbtt_fontinfo info;
  if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) return;
  // Scale so that a capital's height is `size`.
  int x0, y0, x1, y1;
  stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1);
  const float scale = size / static_cast<float>(std::max(1, y1));
  const std::vector<int> cps = CodePoints(utf8);
  float width = 0;
  for (int cp : cps) {
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
    width += advance * scale;
  }
  // Coverage of the glyphs, one byte a pixel, laid out on the raster.
  std::vector<float> ink(px_.size(), 0);
  // The pen starts half the summed advances left of cx. Measuring and drawing must use the same
  // advances, or the line drifts off centre.
  float pen = cx - width / 2;
  const float baseline = cy + size / 2;
  for (int cp : cps) {
    int advance, bearing, w, h, ox, oy;
    stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
    unsigned char* bitmap =
        stbtt_GetCodepointBitmapSubpixel(&info, scale, scale, pen - std::floor(pen), 0, cp, &w, &h, &ox, &oy);
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        const int x = static_cast<int>(std::floor(pen)) + ox + i, y = static_cast<int>(baseline) + oy + j;
        if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
        float& v = ink[static_cast<std::size_t>(y) * width_ + x];
        // Taking the maximum keeps overlapping glyphs from adding up.
        v = std::max(v, bitmap[j * w + i] / 255.0f);
      }
    }
    stbtt_FreeBitmap(bitmap, nullptr);
    pen += advance * scale;
  }
  if (outline > 0) {
    // Each pixel takes the strongest ink within a disc of radius outline, which widens the letters
    // evenly. It runs before the letters are painted, so they cover its middle.
    const int r = static_cast<int>(std::ceil(outline));
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        float best = 0;
        for (int dy = -r; dy <= r && best < 1; ++dy) {
          for (int dx = -r; dx <= r; ++dx) {
            const int sx = x + dx, sy = y + dy;
            if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_ || dx * dx + dy * dy > outline * outline) continue;
            best = std::max(best, ink[static_cast<std::size_t>(sy) * width_ + sx]);
          }
        }
        if (best > 0) Over(x, y, outlineColour, best);
      }
    }
  }
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float v = ink[static_cast<std::size_t>(y) * width_ + x];
      if (v > 0) Over(x, y, colour, v);
    }
  }
}

std::vector<std::uint8_t> Raster::Png(const std::string& settings) const {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(px_.size() * 4);
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (const Rgba& p : px_) {
    rgba.push_back(byte(p.r));
    rgba.push_back(byte(p.g));
    rgba.push_back(byte(p.b));
    rgba.push_back(byte(p.a));
  }
  auto png = engine::stb::EncodePngRgba(rgba.data(), width_, height_);
  return settings.empty() ? png : engine::png_text::Add(png, engine::kSpriteSettingsKeyword, settings);
}

Raster::Distance Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Raster::Distance RoundedRect(float x0, float y0, float x1, float y1, float radius) {
  return [=](float x, float y) {
    // hx and hy are half the sides less the radius, so the radius must not exceed half the shorter
    // side. The hypot term measures outside that inner box and the min term inside it.
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    const float qx = std::fabs(x - (x0 + x1) / 2) - hx, qy = std::fabs(y - (y0 + y1) / 2) - hy;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Raster::Distance Ring(float cx, float cy, float r, float thickness) {
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness / 2; };
}

Raster::Distance Star(float cx, float cy, float outer, float inner, int points) {
  return [=](float x, float y) {
    // Radius of the star's outline at this angle, linear between its tips.
    const float angle = std::atan2(y - cy, x - cx) + 3.14159265f / 2;
    const float sector = 2 * 3.14159265f / points;
    float t = std::fmod(std::fabs(angle), sector) / sector;
    t = std::fabs(t - 0.5f) * 2;  // 1 at a tip, 0 between
    // The radius runs linearly between inner and outer, with one tip pointing straight up. The
    // factor 0.8 below tempers the radial gap, which overstates the distance to a slanted edge.
    const float edge = inner + (outer - inner) * t;
    return (std::hypot(x - cx, y - cy) - edge) * 0.8f;
  };
}

// A positive value shrinks the shape and a negative one grows it. The callable is held by copy, so
// temporaries may be passed.
Raster::Distance Inset(Raster::Distance shape, float by) {
  return [=](float x, float y) { return shape(x, y) + by; };
}

Raster::Distance Subtract(Raster::Distance a, Raster::Distance b) {
  // Inside means within a and outside b, since negating b swaps its inside and outside.
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

}  // namespace zemora::art

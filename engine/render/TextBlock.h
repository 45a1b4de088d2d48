#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/ui/Text.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The UI font at every pixel size asked for, opened from one font file's
// bytes. Glyphs the font lacks (the Chinese texts that appear only in logs)
// draw as its missing-glyph box.
class FontSet {
 public:
  explicit FontSet(std::vector<std::uint8_t> fontBytes);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  bool ok() const { return !bytes_.empty(); }
  // Null when the bytes are no font.
  TTF_Font* Get(int pixelSize, bool bold);

 private:
  std::vector<std::uint8_t> bytes_;
  std::map<int, TTF_Font*> fonts_;
};

// Where a text's lines go: wrapped to maxWidth pixels (<= 0: no wrap) and
// aligned within it by the anchor's horizontal part.
struct TextBlockRequest {
  std::string text;
  Color color = Color::white();
  float pixelSize = 36;
  float maxWidth = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

// Gives the picture of an inline sprite (<sprite=N>) as a surface, or null.
using InlineSpriteSource = std::function<SDL_Surface*(int index)>;

// Lays the text out and draws it into a new ARGB surface just large enough;
// null for a text with nothing to draw. The caller frees the surface.
SDL_Surface* RenderTextBlock(FontSet& fonts, const TextBlockRequest& request, const InlineSpriteSource& sprites);

}  // namespace engine

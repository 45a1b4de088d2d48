/*
 * Turns rich text into one SDL surface. The parsed runs are split into pieces, the pieces are
 * wrapped into measured lines, and the lines are drawn onto a transparent block sized to fit them.
 * Pieces point into the parsed runs and at the font set's fonts, so both must outlive the layout.
 */
#include "engine/render/TextBlock.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The static keeps the first result, a failure included: initialisation is not tried again.
bool TtfReady() {
  static const bool ready = TTF_WasInit() > 0 || TTF_Init() == 0;
  return ready;
}

SDL_Color ToSdl(Color c) {
  // Clamped first, since a value past 255 would wrap in a Uint8: 1.2 gives 255, and 0.5 gives
  // 127.5, rounded to 128.
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// A word (with the blanks after it), an inline sprite, or a line break.
struct Piece {
  std::string text;
  const TextRun* run = nullptr;
  TTF_Font* font = nullptr;
  int width = 0;
  int height = 0;
  bool lineBreak = false;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0;
  int height = 0;
  int ascent = 0;
};

void SplitRun(FontSet& fonts, const TextRun& run, float pixelSize, std::vector<Piece>& out) {
  // Never below one pixel: 36 at a scale of 0.01 rounds to 0 and is raised to 1.
  const int px = std::max(1, static_cast<int>(std::lround(pixelSize * run.sizeScale)));
  TTF_Font* font = fonts.Get(px, run.bold);
  if (!font) return;
  if (run.sprite >= 0) {
    out.push_back({"", &run, font, TTF_FontHeight(font), TTF_FontHeight(font), false});
    return;
  }
  std::size_t i = 0;
  while (i < run.text.size()) {
    if (run.text[i] == '\n') {
      out.push_back({"", &run, font, 0, TTF_FontHeight(font), true});
      ++i;
      continue;
    }
    // "ab  cd" gives "ab  " and "cd". Blanks that open a run form a piece of their own, so end
    // always moves past i.
    std::size_t end = run.text.find_first_of(" \n", i);
    if (end == std::string::npos) end = run.text.size();
    while (end < run.text.size() && run.text[end] == ' ') ++end;
    Piece p{run.text.substr(i, end - i), &run, font, 0, TTF_FontHeight(font), false};
    TTF_SizeUTF8(font, p.text.c_str(), &p.width, nullptr);
    out.push_back(std::move(p));
    i = end;
  }
}

std::vector<Line> WrapLines(std::vector<Piece>& pieces, float maxWidth) {
  std::vector<Line> lines(1);
  for (auto& p : pieces) {
    Line* line = &lines.back();
    if (p.lineBreak) {
      // A break carries its font's height, so an empty line between two breaks still takes up a
      // row.
      line->height = std::max(line->height, p.height);
      line->ascent = std::max(line->ascent, TTF_FontAscent(p.font));
      lines.emplace_back();
      continue;
    }
    // A piece wider than maxWidth is not split; the emptiness test keeps it from leaving an empty
    // line above it.
    if (maxWidth > 0 && !line->pieces.empty() && line->width + p.width > maxWidth) line = &lines.emplace_back();
    line->width += p.width;
    line->height = std::max(line->height, p.height);
    // A sprite 40 high stands 32 above the baseline and 8 below; DrawPiece must use the same
    // fraction.
    line->ascent = std::max(line->ascent, p.run->sprite >= 0 ? p.height * 4 / 5 : TTF_FontAscent(p.font));
    line->pieces.push_back(std::move(p));
  }
  // Blanks at a line's end take no room in its alignment.
  for (auto& line : lines) {
    if (line.pieces.empty()) continue;
    Piece& last = line.pieces.back();
    std::size_t keep = last.text.find_last_not_of(' ');
    if (keep != std::string::npos && keep + 1 < last.text.size()) {
      last.text.resize(keep + 1);
      int w = 0;
      TTF_SizeUTF8(last.font, last.text.c_str(), &w, nullptr);
      // A last piece 50 wide that measures 42 without its blanks takes 8 off the line.
      line.width -= last.width - w;
      last.width = w;
    }
  }
  return lines;
}

int AlignOffset(TextAnchor a, int blockWidth, int lineWidth) {
  // Relies on anchors numbered row by row, three to a row: 5 gives column 2, right.
  const int column = static_cast<int>(a) % 3;  // left, centre, right
  if (column == 1) return (blockWidth - lineWidth) / 2;
  if (column == 2) return blockWidth - lineWidth;
  return 0;
}

void DrawPiece(SDL_Surface* block, const Piece& p, int x, int baseline, const InlineSpriteSource& sprites) {
  if (p.run->sprite >= 0) {
    // The picture is borrowed: it is not freed here, and the blend mode set on it stays.
    SDL_Surface* picture = sprites ? sprites(p.run->sprite) : nullptr;
    if (!picture) return;
    SDL_Rect dst{x, baseline - p.height * 4 / 5, p.width, p.height};
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(picture, nullptr, block, &dst);
    return;
  }
  if (p.text.empty()) return;
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), ToSdl(p.run->color));
  if (!glyphs) return;
  // Subtracting each font's own ascent puts runs of different sizes on one baseline.
  SDL_Rect dst{x, baseline - TTF_FontAscent(p.font), glyphs->w, glyphs->h};
  // Pieces never overlap: copying keeps the glyph edges' own alpha.
  SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(glyphs, nullptr, block, &dst);
  SDL_FreeSurface(glyphs);
}

}  // namespace

FontSet::FontSet(std::vector<std::uint8_t> fontBytes) : bytes_(std::move(fontBytes)) {}

FontSet::~FontSet() {
  // Runs before bytes_ is destroyed, which the open fonts still read from.
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
}

TTF_Font* FontSet::Get(int pixelSize, bool bold) {
  if (bytes_.empty() || !TtfReady()) return nullptr;
  // One key for size and style: 18 gives 36 plain and 37 bold.
  const int key = pixelSize * 2 + (bold ? 1 : 0);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // The stream reads bytes_ in place, so they must not change while a font is open. The 1 below
  // hands the stream to SDL_ttf to close.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  // A failed open is stored as null too, so it is not repeated for each text.
  fonts_[key] = font;
  return font;
}

SDL_Surface* RenderTextBlock(FontSet& fonts, const TextBlockRequest& request, const InlineSpriteSource& sprites) {
  const std::vector<TextRun> runs = ParseRichText(request.text, request.color, request.pixelSize);
  std::vector<Piece> pieces;
  for (const auto& run : runs) SplitRun(fonts, run, request.pixelSize, pieces);
  if (pieces.empty()) return nullptr;
  std::vector<Line> lines = WrapLines(pieces, request.maxWidth);
  int width = 0, height = 0;
  for (const auto& line : lines) {
    width = std::max(width, line.width);
    height += line.height;
  }
  // Text made of line breaks alone has height but no width, and ends here.
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return nullptr;
  SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 0, 0, 0, 0));
  int y = 0;
  for (const auto& line : lines) {
    int x = AlignOffset(request.alignment, width, line.width);
    for (const auto& p : line.pieces) {
      DrawPiece(block, p, x, y + line.ascent, sprites);
      x += p.width;
    }
    y += line.height;
  }
  return block;
}

}  // namespace engine

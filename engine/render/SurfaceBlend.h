#pragma once
#include <SDL.h>

namespace engine {

// Lays a colour over rectangles of a 32-bit picture with alpha blending
// (dst = src * a + dst * (1 - a), alpha alike), each rectangle clipped to the
// picture's clip rectangle. SDL's software renderer blends a fill pixel by
// pixel through its generic path, several times slower; this one's loop the
// compiler vectorises. False (nothing drawn) for a picture not of 32 bits.
bool BlendFillRects(SDL_Surface* target, const SDL_Rect* rects, int count, SDL_Color colour);

}  // namespace engine

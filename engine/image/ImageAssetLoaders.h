#pragma once

namespace engine {

// The PNG text keyword of a sprite's import settings:
// "ppu=N pivot=X,Y border=LEFT,BOTTOM,RIGHT,TOP" (any of them; defaults
// 100 pixels a unit, centred, no border).
inline constexpr const char* kSpriteSettingsKeyword = "zemora:sprite";

// Teaches the asset packages to turn "sprite" assets (PNG or JPEG bytes) into
// a Sprite over the whole image, with the import settings its file carries.
// Safe to call more than once.
void RegisterImageAssetLoaders();

}  // namespace engine

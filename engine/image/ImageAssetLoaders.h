#pragma once

namespace engine {

// Teaches the asset packages to turn "sprite" assets (PNG or JPEG bytes) into
// a Sprite over the whole image. Safe to call more than once.
void RegisterImageAssetLoaders();

}  // namespace engine

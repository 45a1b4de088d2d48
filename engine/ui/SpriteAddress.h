#pragma once
#include <memory>
#include <string>

#include "engine/image/Sprite.h"

namespace engine {

// The sprite a template names by address, through the default package when
// one is up; null otherwise (the renderer logs what it cannot draw).
std::shared_ptr<Sprite> LoadSpriteByAddress(const std::string& address);

}  // namespace engine

#pragma once
#include <optional>

namespace zemora {

// Stands in for the game configuration records (GameConfigs) until they are
// built: the one value LocalData reads from them. Empty until someone sets
// it; reset with every engine. The records replace this file.
struct GameConfigsPlaceholder {
  // The prop configuration's initial prop count.
  std::optional<int> initialPropCount;

  static GameConfigsPlaceholder& Instance();
};

}  // namespace zemora

#pragma once

namespace engine {
class Transform;
}

namespace zemora {

// Loads the entrance's template "H5Entrance" and places it under parent,
// where the game view holds it.
void HostH5Entrance(engine::Transform* parent);
// Until the game view holds it: the entrance on a canvas of its own, above
// the game view and below the reward popups. Once per engine.
void OpenH5EntranceOverlay();

}  // namespace zemora

#pragma once

namespace engine {
class GameObject;
}

// Stand-ins for what the game view holds that is not built yet: the withdraw
// entrance. The class that replaces one removes it from here and from its
// callers.
namespace zemora::gameview_placeholder {

// ZEMORA_WithdrawEntrance.Init.
void InitWithdrawEntrance(engine::GameObject* entrance);

}  // namespace zemora::gameview_placeholder

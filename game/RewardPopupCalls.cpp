#include "game/RewardPopupCalls.h"

#include "engine/core/Log.h"

namespace zemora {

// Stand-ins until the popups are built: each queue request is logged.
void QueueChestRewardPopup() { engine::Log::Info("[placeholder] queue ZEMORA_CollectChestView (not built yet)"); }

void QueueMaxBallRewardPopup() { engine::Log::Info("[placeholder] queue ZEMORA_CollectMaxBallView (not built yet)"); }

}  // namespace zemora

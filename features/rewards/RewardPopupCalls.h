#pragma once

namespace zemora {

// The reward popups that the board's counters open, queued on the reward
// root.
void QueueChestRewardPopup();
void QueueMaxBallRewardPopup();

}  // namespace zemora

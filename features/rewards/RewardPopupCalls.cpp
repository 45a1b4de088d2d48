/*
 * Logs and forwards each call to the matching popup's static Show without a callback, so callers
 * learn nothing of the outcome.
 */
#include "features/rewards/RewardPopupCalls.h"

#include "engine/core/Log.h"
#include "features/rewards/ZEMORA_CollectRewardView.h"

namespace zemora {

void QueueChestRewardPopup() {
  engine::Log::Info("queue ZEMORA_CollectChestView");
  ZEMORA_CollectChestView::Show();
}

void QueueMaxBallRewardPopup() {
  engine::Log::Info("queue ZEMORA_CollectMaxBallView");
  ZEMORA_CollectMaxBallView::Show();
}

}  // namespace zemora

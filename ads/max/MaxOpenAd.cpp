/*
 * Sets up the app-open unit with its floor price and hands the hide callback to the main-thread
 * dispatcher.
 */
#include "ads/max/MaxOpenAd.h"

#include "sdk/MainThreadDispatcher.h"

namespace QOR {

void MaxOpenAd::Init(const ThrottleConfig& config) {
  Setup(config, config.openUnitId, false);
  AdInfo.floorPrice = config.floorPrice;
  LoadUnlessThrottled();
}

void MaxOpenAd::RunHide() {
  if (!onHide) return;
  // Holds copies, so a later show cannot change which callback and scene run.
  MainThreadDispatcher::Enqueue([hide = onHide, scene = SceneName] { hide(scene); });
}

}  // namespace QOR

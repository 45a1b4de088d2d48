#pragma once
#include "engine/vendor/CallRecorder.h"

namespace QOR {

// The Bigo ad adapters and the NetMarvel SDK and units are not built yet:
// what start-up asks of them is recorded here, and nothing is made:
//   NetMarvel.Init(appId) NMVideoAd(videoUnitId) NMInterstitiaAd(insUnitId)
//   BigoRewardVideoAdapter(videoUnitId, floor) BigoInterstitialAdapter(insUnitId, floor)
//   BigoOpenAdapter(openUnitId, floor)
// Reset with every engine.
class NetworkStandIns {
 public:
  static engine::CallRecorder& Recorder();
};

}  // namespace QOR

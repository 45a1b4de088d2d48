#pragma once
#include <string>

#include "engine/vendor/CallRecorder.h"
#include "engine/vendor/MaxSdk.h"

namespace engine {

enum class RevenueAttributionPlatform { AppsFlyer };

struct RevenueParams {
  RevenueAttributionPlatform attributionPlatform = RevenueAttributionPlatform::AppsFlyer;
  std::string attributionUserId;
  MaxAdInfo maxAdInfo;
};

// The impression-revenue SDK stand-in: nothing is sent anywhere; every call
// is recorded as
//   trackRevenue(AppsFlyer, userId, adUnitId, networkName, revenue)
// Reset with every engine; any thread.
class RevenueSdk {
 public:
  static void TrackRevenue(const RevenueParams& params);
  static CallRecorder& Recorder();
};

}  // namespace engine

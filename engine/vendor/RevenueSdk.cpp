#include "engine/vendor/RevenueSdk.h"

#include "engine/core/Engine.h"
#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

CallRecorder& Calls() {
  static CallRecorder recorder;
  return recorder;
}

[[maybe_unused]] const bool kResetRegistered = (Engine::RegisterReset([] { Calls().Clear(); }), true);

}  // namespace

void RevenueSdk::TrackRevenue(const RevenueParams& params) {
  Calls().Record("trackRevenue", {"AppsFlyer", params.attributionUserId, params.maxAdInfo.AdUnitIdentifier,
                                  params.maxAdInfo.NetworkName, FormatDouble(params.maxAdInfo.Revenue)});
}

CallRecorder& RevenueSdk::Recorder() { return Calls(); }

}  // namespace engine

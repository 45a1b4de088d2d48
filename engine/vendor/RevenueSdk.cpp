/*
 * Turns each tracked revenue into one recorded call on a recorder that is cleared with the engine.
 */
#include "engine/vendor/RevenueSdk.h"

#include "engine/core/PerEngine.h"
#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

CallRecorder& Calls() {
  static PerEngine<CallRecorder> recorder([](CallRecorder& r) { r.Clear(); });
  return *recorder;
}

}  // namespace

void RevenueSdk::TrackRevenue(const RevenueParams& params) {
  // The platform is fixed text, which holds while AppsFlyer is the enum's sole value.
  Calls().Record("trackRevenue", {"AppsFlyer", params.attributionUserId, params.maxAdInfo.AdUnitIdentifier,
                                  params.maxAdInfo.NetworkName, FormatDouble(params.maxAdInfo.Revenue)});
}

CallRecorder& RevenueSdk::Recorder() { return Calls(); }

}  // namespace engine

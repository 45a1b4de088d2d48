/*
 * Hands out one call recorder per engine, with a reset callback that clears it.
 */
#include "ads/NetworkStandIns.h"

#include "engine/core/PerEngine.h"

namespace QOR {

engine::CallRecorder& NetworkStandIns::Recorder() {
  static engine::PerEngine<engine::CallRecorder> recorder([](engine::CallRecorder& r) { r.Clear(); });
  return *recorder;
}

}  // namespace QOR

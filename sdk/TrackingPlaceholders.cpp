/*
 * Holds the one set of tracking values and registers its reset once, on the first call.
 */
#include "sdk/TrackingPlaceholders.h"

#include "engine/core/Engine.h"

namespace QOR {

TrackingPlaceholders& TrackingStandIns() {
  static TrackingPlaceholders values;
  static const bool registered = (engine::Engine::RegisterReset([] { values = {}; }), true);
  (void)registered;
  return values;
}

}  // namespace QOR

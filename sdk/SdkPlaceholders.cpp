/*
 * Keeps the one set of values in a function-local static and registers its reset on first use.
 */
#include "sdk/SdkPlaceholders.h"

#include "engine/core/Engine.h"

namespace QOR {

SdkPlaceholders& Placeholders() {
  static SdkPlaceholders values;
  static const bool registered = (engine::Engine::RegisterReset([] { values = {}; }), true);
  (void)registered;
  return values;
}

}  // namespace QOR

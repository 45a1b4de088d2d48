/*
 * Passes type registration on to the engine's core types, adding none.
 */
#include "app/SystemTypes.h"

#include "engine/core/ComponentRegistry.h"

namespace zemora {

void RegisterSystemTypes() {
  engine::RegisterCoreTypes();
}

}  // namespace zemora

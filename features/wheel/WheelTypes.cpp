/*
 * Ties each wheel component's kTypeName to its class, so a changed name has to change in the
 * templates too.
 */
#include "features/wheel/WheelTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "features/wheel/ZEMORA_WheelItem.h"
#include "features/wheel/ZEMORA_WheelView.h"

namespace zemora {

void RegisterWheelTypes() {
  engine::ComponentRegistry::Register<ZEMORA_WheelView>(ZEMORA_WheelView::kTypeName);
  engine::ComponentRegistry::Register<ZEMORA_WheelItem>(ZEMORA_WheelItem::kTypeName);
}

}  // namespace zemora

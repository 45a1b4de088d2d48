#include "app/StartupPlaceholders.h"

#include "engine/core/ComponentRegistry.h"

namespace zemora::placeholder {

void RegisterPlaceholderTypes() { engine::ComponentRegistry::Register<ZEMORA_GameView>(ZEMORA_GameView::kTypeName); }

}  // namespace zemora::placeholder

/*
 * Logs that the entrance's Init was asked for and does nothing to the object passed in.
 */
#include "game/GameViewPlaceholders.h"

#include <string>

#include "engine/core/Log.h"

namespace zemora::gameview_placeholder {

void InitWithdrawEntrance(engine::GameObject* /*entrance*/) {
  engine::Log::Info("[placeholder] ZEMORA_WithdrawEntrance.Init (not built yet)");
}

}  // namespace zemora::gameview_placeholder

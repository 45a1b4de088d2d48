/*
 * Records analytics event names in a list and logs them instead of sending them. The list lasts
 * until the engine's reset clears it.
 */
#include "game/BoardPlaceholders.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace zemora::board_placeholder {

std::vector<std::string>& Tracked() {
  static std::vector<std::string> tracked;
  // A static initialiser runs once, so the reset is registered on the first call and not again;
  // the comma expression supplies the bool.
  static const bool registered = (engine::Engine::RegisterReset([] { tracked.clear(); }), true);
  (void)registered;
  return tracked;
}

void AnalyticsTrack(const std::string& eventName) {
  Tracked().push_back(eventName);
  engine::Log::Info("[placeholder] Analytics.Track " + eventName);
}

}  // namespace zemora::board_placeholder

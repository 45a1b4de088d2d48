#include "ads/AdState.h"

#include "engine/core/Engine.h"

namespace QOR {

AdState& AdState::Get() {
  static std::unique_ptr<AdState> state = std::make_unique<AdState>();
  static const bool registered = (engine::Engine::RegisterReset([] { state = std::make_unique<AdState>(); }), true);
  (void)registered;
  return *state;
}

}  // namespace QOR

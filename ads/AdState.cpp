#include "ads/AdState.h"

#include "engine/core/PerEngine.h"

namespace QOR {

AdState& AdState::Get() {
  // Made anew rather than assigned: the state holds units and events.
  static engine::PerEngine<std::unique_ptr<AdState>> state(
      [](std::unique_ptr<AdState>& s) { s = std::make_unique<AdState>(); });
  if (!*state) *state = std::make_unique<AdState>();
  return **state;
}

}  // namespace QOR

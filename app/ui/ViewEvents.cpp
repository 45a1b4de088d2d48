#include "app/ui/ViewEvents.h"

#include "engine/core/Engine.h"

namespace QOR {

engine::Event<const std::string&, int>& ViewEvents::OnViewChanged() {
  static engine::Event<const std::string&, int>& event = []() -> engine::Event<const std::string&, int>& {
    static engine::Event<const std::string&, int> e;
    engine::Engine::RegisterReset([] { e.Clear(); });
    return e;
  }();
  return event;
}

}  // namespace QOR

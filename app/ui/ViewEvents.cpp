/*
 * Keeps one view-changed event for each engine, with a function that clears it.
 */
#include "app/ui/ViewEvents.h"

#include "engine/core/PerEngine.h"

namespace QOR {

engine::Event<const std::string&, int>& ViewEvents::OnViewChanged() {
  static engine::PerEngine<engine::Event<const std::string&, int>> event(
      [](engine::Event<const std::string&, int>& e) { e.Clear(); });
  return *event;
}

}  // namespace QOR

#include "sdk/FacadePlaceholders.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"

namespace QOR::facade_placeholder {
namespace {

std::set<std::string>& Told() {
  static engine::PerEngine<std::set<std::string>> told;
  return *told;
}

void TellOnce(const std::string& what) {
  if (Told().insert(what).second) engine::Log::Info("[placeholder] " + what + " (not built yet; does nothing)");
}

}  // namespace

void AddFirebaseAdapter(engine::GameObject*) { TellOnce("QORFirebaseAdapter"); }

}  // namespace QOR::facade_placeholder

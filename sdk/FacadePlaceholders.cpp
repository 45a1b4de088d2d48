/*
 * Answers the H5 waterfall calls with fixed empty results and logs each call's name the first time
 * it is made.
 */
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
  // The second member is true only for a name new to the set, so a repeated ShowH5 logs nothing.
  if (Told().insert(what).second) engine::Log::Info("[placeholder] " + what + " (not built yet; does nothing)");
}

}  // namespace

void CreateH5Waterfall() { TellOnce("WaterfallH5Manager"); }
void ShowH5(const std::string&, float, std::function<void()>, std::function<void(bool)>) {
  TellOnce("WaterfallH5Manager.ShowH5");
}
int GetH5AdCount() {
  TellOnce("WaterfallH5Manager.GetH5AdCount");
  return 0;
}
const H5UrlConfig* GetNextUrl(const std::string&) {
  TellOnce("WaterfallH5Manager.GetNextUrl");
  return nullptr;
}

}  // namespace QOR::facade_placeholder

#include "app/StartupPlaceholders.h"

#include <cstdio>

#include "engine/assets/AssetPackage.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/core/Time.h"
#include "engine/text/LocalizationManager.h"

namespace zemora::placeholder {
namespace {

void Told(const std::string& what) { engine::Log::Info("[placeholder] " + what); }

}  // namespace

void RaiseViewEvents(const std::string& rootName, int count) {
  char at[32];
  std::snprintf(at, sizeof at, " (t=%.2f)", engine::Time::time());
  Told("ViewEvents " + rootName + " " + std::to_string(count) + at);
}

void RegisterPlaceholderTypes() { engine::ComponentRegistry::Register<ZEMORA_GameView>(ZEMORA_GameView::kTypeName); }

}  // namespace zemora::placeholder

#include "app/StartupPlaceholders.h"

#include <cstdio>

#include "engine/assets/AssetPackage.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/LocalizationManager.h"

namespace zemora::placeholder {
namespace {

void Told(const std::string& what) { engine::Log::Info("[placeholder] " + what); }

}  // namespace

StartupRecord& StartupRecord::Get() {
  static StartupRecord record;
  static const bool registered = (engine::Engine::RegisterReset([] { record = {}; }), true);
  (void)registered;
  return record;
}

void AdHelperInit() {
  ++StartupRecord::Get().adHelperInits;
  Told("AdHelper.Init");
}

void ShowMaxMediationDebugger() {
  ++StartupRecord::Get().debuggerOpens;
  Told("MAX mediation debugger");
}

void RegisterPlaceholderTypes() { engine::ComponentRegistry::Register<ZEMORA_GameView>(ZEMORA_GameView::kTypeName); }

}  // namespace zemora::placeholder

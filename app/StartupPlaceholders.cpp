#include "app/StartupPlaceholders.h"

#include <cstdio>

#include "engine/assets/AssetPackage.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/MainThreadQueue.h"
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

void QORSDKInit(SdkInitCompleted onCompleted) {
  auto& r = StartupRecord::Get();
  ++r.sdkInits;
  bool success = r.sdkInitSuccess;
  Told(std::string("QORSDK.Init, reporting success=") + (success ? "True" : "False") + " next frame");
  engine::MainThreadQueue::Enqueue([onCompleted = std::move(onCompleted), success] {
    if (onCompleted) onCompleted(success, nullptr);
  });
}

void LoadH5ControlConfig() {
  ++StartupRecord::Get().h5ControlConfigLoads;
  Told("H5ControlConfig");
}

void LoadGameConfig() {
  ++StartupRecord::Get().gameConfigLoads;
  Told("GameConfigs");
}

void AdHelperInit() {
  ++StartupRecord::Get().adHelperInits;
  Told("AdHelper.Init");
}

void InitCurrency() {
  ++StartupRecord::Get().currencyInits;
  Told("CurrencyManager.InitCurrency");
}

void ShowMaxMediationDebugger() {
  ++StartupRecord::Get().debuggerOpens;
  Told("MAX mediation debugger");
}

void AnalyticsTrack(const std::string& eventName) {
  StartupRecord::Get().tracked.push_back(eventName);
  Told("Analytics.Track " + eventName);
}

void RaiseViewEvents(const std::string& rootName, int count) {
  char at[32];
  std::snprintf(at, sizeof at, " (t=%.2f)", engine::Time::time());
  Told("ViewEvents " + rootName + " " + std::to_string(count) + at);
}

void LoadTermTables(engine::AssetPackage& package) {
  std::string address = "Terms_" + engine::LocalizationManager::CurrentLanguage();
  Told("localization terms from " + address);
  engine::LocalizationManager::LoadLanguageAsset(package, address);
}

void ZEMORA_GameScene::Init() {
  ++StartupRecord::Get().gameSceneInits;
  Told("ZEMORA_GameScene.Init");
}

void RegisterPlaceholderTypes() {
  engine::ComponentRegistry::Register<ZEMORA_GameScene>(ZEMORA_GameScene::kTypeName);
  engine::ComponentRegistry::Register<ZEMORA_GameView>(ZEMORA_GameView::kTypeName);
}

}  // namespace zemora::placeholder

/*
 * Keeps one shared record of settings and answers the module, language and country reads from it;
 * an engine reset puts the record back to its defaults.
 */
#include "game/SdkReadsPlaceholder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace zemora::sdk_placeholder {
namespace {

SdkReads reads;
// The comma expression registers the reset during static initialisation and yields true.
const bool kResetRegistered = (engine::Engine::RegisterReset([] { reads = {}; }), true);

}  // namespace

SdkReads& SdkReads::Get() {
  (void)kResetRegistered;
  return reads;
}

std::string GetModuleJson(const std::string& module) {
  auto& modules = SdkReads::Get().modules;
  auto it = modules.find(module);
  if (it == modules.end()) {
    engine::Log::Warning("NetConfigMgr (stand-in): no module \"" + module + "\"");
    return {};
  }
  return it->second;
}

std::string GetLanguage() { return SdkReads::Get().language; }
std::string GetUserCountry() { return SdkReads::Get().userCountry; }

}  // namespace zemora::sdk_placeholder

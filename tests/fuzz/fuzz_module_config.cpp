// The module configuration document, as the server or the local resource
// hands it over, and the typed reads the SDK makes of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/http/api/NetConfigMgr.h"
#include "tests/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine* engine = zemora::fuzz::MakeFuzzEngine("module-config");
  (void)engine;
  const std::string text(reinterpret_cast<const char*>(data), size);
  QOR::NetConfigMgr::loaded() = false;
  QOR::NetConfigMgr::modules().clear();
  if (!QOR::NetConfigMgr::LoadNetConfig(text)) return 0;
  for (const auto& [name, json] : QOR::NetConfigMgr::modules()) {
    (void)QOR::NetConfigMgr::GetModuleJson(name);
    (void)QOR::NetConfigMgr::GetObjectConfig<int>(name, "a");
    (void)QOR::NetConfigMgr::GetObjectConfig<float>(name, "b");
    (void)QOR::NetConfigMgr::GetObjectConfig<std::string>(name, "c");
    (void)QOR::NetConfigMgr::GetObjectConfig<bool>(name, "d");
  }
  return 0;
}

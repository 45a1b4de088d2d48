/*
 * Turns a raw asset into an object according to its kind. A registered loader takes precedence
 * over the built-in handling, and one table under one mutex serves every caller in the process.
 */
#include "engine/assets/AssetLoaders.h"

#include <map>
#include <mutex>

#include "engine/core/Template.h"

namespace engine {
namespace {

// Built on first use, so a registration made during static initialisation finds a constructed map.
// Callers hold g_mutex.
std::map<std::string, AssetLoaders::Loader>& Table() {
  static std::map<std::string, AssetLoaders::Loader> table;
  return table;
}
std::mutex g_mutex;

LoadedAsset LoadBuiltIn(const RawAsset& raw) {
  if (raw.kind == "template") {
    if (raw.data.is_object()) return LoadedAsset(Template::FromJson(raw.address, raw.data));
    return LoadedAsset(Template::Parse(raw.address, raw.text()));
  }
  if (raw.kind == "text" || raw.kind == "json") {
    return LoadedAsset(std::make_shared<TextAsset>(TextAsset{raw.address, raw.text()}));
  }
  return LoadedAsset(std::make_shared<BinaryAsset>(BinaryAsset{raw.address, raw.bytes}));
}

}  // namespace

void AssetLoaders::Register(const std::string& kind, Loader loader) {
  std::lock_guard lock(g_mutex);
  Table()[kind] = std::move(loader);
}

void AssetLoaders::Unregister(const std::string& kind) {
  std::lock_guard lock(g_mutex);
  Table().erase(kind);
}

bool AssetLoaders::Has(const std::string& kind) {
  std::lock_guard lock(g_mutex);
  return Table().count(kind) > 0;
}

LoadedAsset AssetLoaders::Load(const RawAsset& raw) {
  Loader loader;
  {
    std::lock_guard lock(g_mutex);
    // The loader is copied so that it runs after the lock is released. One that calls back into
    // AssetLoaders would otherwise deadlock, as std::mutex is not recursive.
    if (auto it = Table().find(raw.kind); it != Table().end()) loader = it->second;
  }
  return loader ? loader(raw) : LoadBuiltIn(raw);
}

}  // namespace engine

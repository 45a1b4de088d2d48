/*
 * Maps class names to factories in one process-wide table, with a mutex around each access.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>
#include <mutex>

#include "engine/core/Transform.h"

namespace engine {
namespace {

std::map<std::string, ComponentRegistry::Factory>& Table() {
  // Built on first use, so a registration during static initialisation finds a ready map.
  static std::map<std::string, ComponentRegistry::Factory> table;
  return table;
}
std::mutex g_mutex;

}  // namespace

void ComponentRegistry::Register(const std::string& type_name, Factory factory) {
  std::lock_guard lock(g_mutex);
  // A second registration under the same name replaces the first.
  Table()[type_name] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type_name) {
  Factory factory;
  {
    std::lock_guard lock(g_mutex);
    auto it = Table().find(type_name);
    if (it == Table().end()) return nullptr;
    factory = it->second;
  }
  // Runs on a copy after the lock is released: the mutex is not recursive, so a constructor that
  // used the registry would otherwise deadlock.
  return factory();
}

bool ComponentRegistry::Has(const std::string& type_name) {
  std::lock_guard lock(g_mutex);
  return Table().count(type_name) > 0;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::lock_guard lock(g_mutex);
  std::vector<std::string> out;
  for (auto& [name, _] : Table()) out.push_back(name);
  return out;
}

void RegisterCoreTypes() { ComponentRegistry::Register<Transform>("Transform"); }

}  // namespace engine

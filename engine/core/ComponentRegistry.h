#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Makes components by class name, so that templates can name the system's own
// classes as they name the engine's. Each module registers its classes from
// one function of its own (see RegisterCoreTypes).
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static void Register(const std::string& type_name, Factory factory);
  template <class T>
  static void Register(const std::string& type_name) {
    Register(type_name, [] { return std::make_unique<T>(); });
  }
  static std::unique_ptr<Component> Create(const std::string& type_name);
  static bool Has(const std::string& type_name);
  static std::vector<std::string> Names();
};

void RegisterCoreTypes();

}  // namespace engine

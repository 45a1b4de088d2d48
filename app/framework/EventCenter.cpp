/*
 * Turns C++ type names into readable text for the event bus's error messages and owns the table
 * behind EventCenter, one per engine.
 */
#include "app/framework/EventCenter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <regex>

#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"

namespace zemora {
namespace event_detail {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, hence std::free; on failure the mangled name is returned.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
  // Qualifiers inside template arguments go too.
  static const std::regex qualifier("[A-Za-z_][A-Za-z0-9_]*::");
  return std::regex_replace(FullTypeName(type), qualifier, "");
}

}  // namespace event_detail

EventTable& EventCenter::Table() {
  static engine::PerEngine<EventTable> table([](EventTable& t) { t.Clear(); });
  return *table;
}

}  // namespace zemora

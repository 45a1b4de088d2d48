#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/native/JavaValue.h"

namespace engine {

// One simulated Java object: its class and its instance fields. Simulations
// keep what the object knows in its fields, so tests can read it back.
struct JavaObjectState : std::enable_shared_from_this<JavaObjectState> {
  std::string className;
  std::map<std::string, JavaValue> fields;
};

}  // namespace engine

#pragma once

namespace zemora {

// Registers every component class, engine and system, that templates may name.
// Safe to call more than once.
void RegisterSystemTypes();

}  // namespace zemora

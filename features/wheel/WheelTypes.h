#pragma once

namespace zemora {

// Registers the lucky wheel's components by their template names.
void RegisterWheelTypes();

}  // namespace zemora

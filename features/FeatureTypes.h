#pragma once

namespace zemora {

// Registers the component types of features/ by their template names.
void RegisterFeatureTypes();

}  // namespace zemora

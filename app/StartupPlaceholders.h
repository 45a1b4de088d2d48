#pragma once
#include <string>

namespace engine {
class AssetPackage;
}

// Stand-ins for the classes the start-up road calls that are not built yet.
// Each completes at once and logs what it stands in for; the class that
// replaces one removes it from here and from its callers.
namespace zemora::placeholder {

// The UI effects' ViewEvents notice.
void RaiseViewEvents(const std::string& rootName, int count);

}  // namespace zemora::placeholder

#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

// Stand-ins for what the SDK facade starts and forwards to that is not built
// yet: the messaging adapter (QORFirebaseAdapter). Each does nothing and logs
// once per engine what it stands in for; the Part that builds the real one
// removes it from here and from its callers.
namespace QOR::facade_placeholder {

// SDK manager's AddFirebaseAdapter: the messaging adapter on the SDK object.
void AddFirebaseAdapter(engine::GameObject* sdkObject);

}  // namespace QOR::facade_placeholder

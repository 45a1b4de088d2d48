#include "engine/net/Network.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Kept per engine so that every test starts from the default.
struct NetworkSettings : EngineService {
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace

NetworkReachability Network::internetReachability() {
  return Engine::Current().Service<NetworkSettings>().reachability;
}

void Network::set_internetReachability(NetworkReachability reachability) {
  Engine::Current().Service<NetworkSettings>().reachability = reachability;
}

}  // namespace engine

#pragma once

namespace engine {

// How the device reaches the internet, as the phone reports it. Here it is a
// setting of the current engine (tests and the command line set it); it does
// not gate requests, just as on a phone it only informs the caller.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
 public:
  // ReachableViaLocalAreaNetwork until set; each new engine starts there.
  static NetworkReachability internetReachability();
  static void set_internetReachability(NetworkReachability reachability);
};

}  // namespace engine

/*
 * Checks that reachability starts as local area network on a new engine, so that a value set
 * through the static Network class ends with the engine it was set on.
 */
#include "engine/net/Network.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

using engine::Network;
using engine::NetworkReachability;

TEST(NetworkReachabilityTest, DefaultsToLocalAreaNetworkOnEveryNewEngine) {
  {
    engine::Engine engine;
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Network::set_internetReachability(NetworkReachability::NotReachable);
  }
  engine::Engine fresh;
  EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace

#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/vendor/CallRecorder.h"
#include "engine/vendor/VendorEvent.h"

namespace engine {

struct BigoSdkConfig {
  std::string appId;
  bool debugLog = false;
  nlohmann::ordered_map<std::string, std::string> extras;
};

// The start-up side of the Bigo ad SDK stand-in. Initialize is recorded as
//   initialize(appId, debugLog, {"extra":"value"})
// and finishes in a later frame (or on FinishInitialization when held), on
// the main thread. State resets with every engine.
class BigoSdk {
 public:
  static void Initialize(const BigoSdkConfig& config);
  static bool IsInitialized();
  static VendorEvent<>& OnInitializationFinished();

  // For tests.
  static bool& HoldInitialization();
  static void FinishInitialization();
  static CallRecorder& Recorder();
};

}  // namespace engine

/*
 * Rebuilds an engine from kept options on one folder.
 */
#include "tests/support/TestEngine.h"

#include <utility>

namespace engine::testing {

TestEngine::TestEngine(EngineOptions options) : options_(std::move(options)) {
  options_.application.persistent_data_path = folder_.path();
  Restart();
}

void TestEngine::Restart() {
  // Ended first: assignment alone would construct the new engine while the old one still held the
  // folder.
  engine_.reset();
  engine_ = std::make_unique<Engine>(options_);
}

EngineOptions OnPlatform(RuntimePlatform platform) {
  EngineOptions options;
  options.application.platform = platform;
  return options;
}

}  // namespace engine::testing

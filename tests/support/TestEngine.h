#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {

// An engine on a data folder of its own, which Restart makes again on the
// same folder, as a player reopening the app finds it. The folder goes when
// this does.
class TestEngine {
 public:
  // options' data folder is replaced by this one's.
  explicit TestEngine(EngineOptions options = {});

  // Ends the engine (if any) and makes a new one with options().
  void Restart();
  // Ends the engine; Restart makes the next.
  void Stop() { engine_.reset(); }

  Engine& operator*() { return *engine_; }
  Engine* operator->() { return engine_.get(); }
  // What the next Restart uses.
  EngineOptions& options() { return options_; }
  const TempFolder& folder() const { return folder_; }

 private:
  TempFolder folder_;
  EngineOptions options_;
  std::unique_ptr<Engine> engine_;
};

// Options on a platform, for TestEngine.
EngineOptions OnPlatform(RuntimePlatform platform);

}  // namespace engine::testing

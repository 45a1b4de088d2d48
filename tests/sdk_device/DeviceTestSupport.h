#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/native/NativeThread.h"
#include "tests/support/TempFolder.h"

namespace QOR::testing {

// An engine on a data folder of its own, on the platform of the test, that
// can be restarted on the same folder as a player reopening the app.
class DeviceEngine {
 public:
  explicit DeviceEngine(engine::RuntimePlatform platform) : platform_(platform) { Start(); }
  void Restart() {
    engine_.reset();
    Start();
  }
  engine::Engine& operator*() { return *engine_; }
  engine::Engine* operator->() { return engine_.get(); }
  // The native side's answers reach the main thread in the frame after they are sent.
  void DeliverNativeAnswers() {
    ASSERT_TRUE(engine::NativeThread::WaitIdle());
    engine_->StepFrames(1);
  }

 private:
  void Start() {
    engine::EngineOptions options = folder_.Options();
    options.application.platform = platform_;
    engine_ = std::make_unique<engine::Engine>(options);
  }
  engine::RuntimePlatform platform_;
  engine::testing::TempFolder folder_;
  std::unique_ptr<engine::Engine> engine_;
};

inline const char* kGuidPattern = "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}";

}  // namespace QOR::testing

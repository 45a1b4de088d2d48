#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/native/NativeThread.h"
#include "tests/support/TestEngine.h"

namespace QOR::testing {

// An engine on a data folder of its own, on the platform of the test, that
// can be restarted on the same folder as a player reopening the app.
class DeviceEngine : public engine::testing::TestEngine {
 public:
  explicit DeviceEngine(engine::RuntimePlatform platform) : TestEngine(engine::testing::OnPlatform(platform)) {}
  // The native side's answers reach the main thread in the frame after they are sent.
  void DeliverNativeAnswers() {
    ASSERT_TRUE(engine::NativeThread::WaitIdle());
    (*this)->StepFrames(1);
  }
};

inline const char* kGuidPattern = "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}";

}  // namespace QOR::testing

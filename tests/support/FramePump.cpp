/*
 * Steps engine frames until a condition holds or outside work runs dry, blocking between frames on
 * whichever source is busy. Both pumps are bounded by a frame count, not by a clock.
 */
#include "tests/support/FramePump.h"

#include "engine/native/NativeThread.h"
#include "engine/net/WebRequestService.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/routine/VendorThread.h"

namespace engine::testing {
namespace {

constexpr float kFrame = PumpOptions{}.frame_seconds;
constexpr std::chrono::milliseconds kNow{0};

WebRequestService* Web() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindService<WebRequestService>() : nullptr;
}

}  // namespace

bool OutsideWorkIdle() {
  WebRequestService* web = Web();
  return (!web || web->Idle()) && VendorThread::AllIdle() && MainThreadQueue::Empty();
}

void AwaitOutsideWork(std::chrono::milliseconds slice) {
  if (WebRequestService* web = Web(); web && !web->Idle()) {
    web->WaitForTransfer(slice);
  } else if (!VendorThread::WaitAllIdle(kNow)) {
    // The zero wait above only asks whether the threads are idle; this one spends the slice.
    VendorThread::WaitAllIdle(slice);
  } else {
    NativeThread::WaitIdle(slice);
  }
}

bool PumpUntil(Engine& engine, const std::function<bool()>& done, const PumpOptions& options) {
  for (int i = 0; i < options.max_frames; ++i) {
    if (done()) return true;
    if (options.await_outside_work) AwaitOutsideWork();
    engine.RunFrame(options.frame_seconds);
  }
  // The last frame may have met the condition, so it is asked once more.
  return done();
}

bool PumpUntilIdle(Engine& engine, int min_frames, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    AwaitOutsideWork();
    engine.RunFrame(kFrame);
    // i + 1 frames have run by now: with min_frames 3 the earliest return is at i = 2.
    if (i + 1 >= min_frames && OutsideWorkIdle()) return true;
  }
  return false;
}

}  // namespace engine::testing

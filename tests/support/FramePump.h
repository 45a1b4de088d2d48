#pragma once
#include <chrono>
#include <functional>

#include "engine/core/Engine.h"

namespace engine::testing {

// Work that runs outside the frame and lands in a later one: web transfers,
// the vendor stand-ins' and the native side's threads, the main-thread queue.
// True when none of it is pending.
bool OutsideWorkIdle();

// Blocks until outside work moves on (a transfer finishes, a thread runs out
// of tasks) or `slice` passes; returns at once when there is none.
void AwaitOutsideWork(std::chrono::milliseconds slice = std::chrono::milliseconds(16));

// How a pump steps its frames.
struct PumpOptions {
  int max_frames = 1500;
  // 0 holds game time still while the pump waits.
  float frame_seconds = 1.0f / 60.0f;
  // Off: frames back to back, so game time runs ahead of work that takes
  // real time, and what gives that work game time goes on without it.
  bool await_outside_work = true;
};

// Steps frames until done() holds, waiting between frames for outside work
// rather than sleeping, so game time keeps pace with real time only while an
// answer is awaited. False when max_frames ran out first.
bool PumpUntil(Engine& engine, const std::function<bool()>& done, const PumpOptions& options);
inline bool PumpUntil(Engine& engine, const std::function<bool()>& done, int max_frames = 1500) {
  return PumpUntil(engine, done, PumpOptions{.max_frames = max_frames});
}

// Steps at least min_frames frames, then on until no outside work is
// pending, so that answers which should not come have their chance to show
// up. False when it never went idle.
bool PumpUntilIdle(Engine& engine, int min_frames = 3, int max_frames = 3000);

}  // namespace engine::testing

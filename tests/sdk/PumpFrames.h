#pragma once
#include <chrono>

#include "engine/core/Engine.h"

// Runs frames until done() holds or ten seconds of real time have passed:
// answers from a loopback server need real time, and nothing here sleeps.
template <class Done>
bool PumpFramesUntil(engine::Engine& engine, Done done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.RunFrame(1.0f / 60.0f);
  }
  return true;
}

/*
 * Passes actions on to the engine's main-thread queue and keeps, per engine, a handle to the
 * dispatcher woken last. Enqueue does not read that handle, so the two work independently.
 */
#include "sdk/MainThreadDispatcher.h"

#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"
#include "engine/routine/MainThreadQueue.h"

namespace QOR {
namespace {

engine::Handle<MainThreadDispatcher>& Current() {
  static engine::PerEngine<engine::Handle<MainThreadDispatcher>> current;
  return *current;
}

}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() { return Current().Get(); }

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  engine::MainThreadQueue::Enqueue(std::move(action));
}

void MainThreadDispatcher::Awake() { Current() = this; }

}  // namespace QOR

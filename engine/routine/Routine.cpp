/*
 * Links co_await to the scheduler: a suspending frame records in its task what it waits for and
 * that it is the one to resume. A sub-routine shares its parent's task, and control passes between
 * the two directly. An exception stays in the promise until the awaiting parent or the scheduler
 * rethrows it.
 */
#include "engine/routine/Routine.h"

#include "engine/core/GameObject.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (frame_) frame_.destroy();
    frame_ = std::exchange(other.frame_, {});
  }
  return *this;
}

// Destroying a frame destroys the awaiters suspended in it, and with them the
// frames of its sub-routines.
Routine::~Routine() {
  if (frame_) frame_.destroy();
}

bool Coroutine::IsRunning() const {
  auto task = task_.lock();
  return task && !task->ended && !task->OwnerLost();
}

namespace detail {

bool RoutineTask::OwnerLost() const {
  // Tells a routine started without an owner from one whose owner is gone.
  if (!has_owner) return false;
  Component* component = owner.Get();
  return !component || !component->gameObject()->activeInHierarchy();
}

namespace {

void Suspend(RoutineFrame frame, const PendingWait& wait) {
  RoutineTask* task = frame.promise().task;
  task->wait = wait;
  task->current = frame;
}

}  // namespace

void WaitAwaiter::await_suspend(RoutineFrame frame) const noexcept { Suspend(frame, wait); }

void HandleAwaiter::await_suspend(RoutineFrame frame) const noexcept {
  Suspend(frame, {.kind = WaitKind::Routine, .routine = &awaited});
}

void OperationAwaiter::await_suspend(RoutineFrame frame) const noexcept {
  Suspend(frame, {.kind = WaitKind::Operation, .operation = operation.get()});
}

bool NestedAwaiter::await_ready() const noexcept { return !routine.frame_ || routine.frame_.done(); }

std::coroutine_handle<> NestedAwaiter::await_suspend(RoutineFrame parent) noexcept {
  auto& child = routine.frame_.promise();
  // Set before the child runs, because Suspend reads the task from the child's promise.
  child.task = parent.promise().task;
  child.continuation = parent;
  return routine.frame_;
}

void NestedAwaiter::await_resume() {
  if (routine.frame_ && routine.frame_.promise().error) std::rethrow_exception(routine.frame_.promise().error);
}

std::coroutine_handle<> FinalAwaiter::await_suspend(RoutineFrame frame) const noexcept {
  // An outermost routine has no parent: the no-op handle returns control to the scheduler's resume
  // call, with the frame kept for done().
  if (auto parent = frame.promise().continuation) return parent;
  return std::noop_coroutine();
}

}  // namespace detail
}  // namespace engine

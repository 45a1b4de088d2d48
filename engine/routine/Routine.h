#pragma once
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Coroutine;

// Waits a routine can co_await. Each resumes no earlier than the routine
// phase of the next frame; the clock and predicates are read once a frame.
struct NextFrame {};
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;  // scaled game time: a time scale of 0 holds the routine
};
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

namespace detail {

struct RoutinePromise;
struct NestedAwaiter;
using RoutineFrame = std::coroutine_handle<RoutinePromise>;

enum class WaitKind : std::uint8_t { Frame, ScaledTime, RealTime, Until, While, Routine, Operation };

// What a suspended routine waits for. Pointers reach into the awaiter, which
// lives in the suspended frame, so arming a wait never allocates.
struct PendingWait {
  WaitKind kind = WaitKind::Frame;
  double seconds = 0;  // a duration when set, the target time once armed
  const std::function<bool()>* predicate = nullptr;
  const AsyncOperation* operation = nullptr;
  const Coroutine* routine = nullptr;
};

// One started routine: its outermost frame, the innermost frame that is
// suspended now (a sub-routine's), and what that frame waits for.
struct RoutineTask {
  RoutineFrame root;
  RoutineFrame current;
  PendingWait wait;
  std::int64_t wait_frame = 0;  // the frame in which the wait was set
  Handle<Component> owner;
  bool has_owner = false;
  bool running = false;  // on the call stack: its frame must not be destroyed yet
  bool stop_requested = false;
  bool ended = false;

  // The owner was torn down or its object is inactive in the hierarchy.
  bool OwnerLost() const;
};

struct WaitAwaiter {
  PendingWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame frame) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace detail

// A resumable routine: a coroutine function returning Routine. It does nothing
// until started (MonoBehaviour::StartCoroutine, RoutineScheduler::Start) or
// awaited by another routine, which then runs it at once as a sub-routine and
// goes on as soon as it ends. Besides the waits above, a routine can await a
// Coroutine handle or a std::shared_ptr to an AsyncOperation: it goes on at
// once if that has already ended, else in the first routine phase after.
class [[nodiscard]] Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  explicit Routine(detail::RoutineFrame frame) : frame_(frame) {}
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(frame_); }
  // Hands the frame to a new owner, which must destroy it.
  detail::RoutineFrame Release() { return std::exchange(frame_, {}); }

 private:
  friend struct detail::NestedAwaiter;
  detail::RoutineFrame frame_;
};

// A handle to a started routine. Tests as false once the routine has ended,
// was stopped or lost its owner; a routine can co_await it to resume after it has ended.
class Coroutine {
 public:
  Coroutine() = default;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

 private:
  friend class RoutineScheduler;
  explicit Coroutine(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}
  std::weak_ptr<detail::RoutineTask> task_;
};

namespace detail {

struct NestedAwaiter {
  Routine routine;
  bool await_ready() const noexcept;
  std::coroutine_handle<> await_suspend(RoutineFrame parent) noexcept;
  void await_resume();
};

struct HandleAwaiter {
  Coroutine awaited;
  bool await_ready() const { return !awaited.IsRunning(); }
  void await_suspend(RoutineFrame frame) const noexcept;
  void await_resume() const noexcept {}
};

struct OperationAwaiter {
  std::shared_ptr<AsyncOperation> operation;
  bool await_ready() const noexcept { return !operation || operation->isDone(); }
  void await_suspend(RoutineFrame frame) const noexcept;
  void await_resume() const noexcept {}
};

struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(RoutineFrame frame) const noexcept;
  void await_resume() const noexcept {}
};

struct RoutinePromise {
  RoutineTask* task = nullptr;
  std::coroutine_handle<> continuation;  // the awaiting routine of a sub-routine
  std::exception_ptr error;

  Routine get_return_object() { return Routine(RoutineFrame::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  // Only these can be awaited: the scheduler must know what every
  // suspended routine waits for.
  WaitAwaiter await_transform(NextFrame) const noexcept { return {}; }
  WaitAwaiter await_transform(const WaitForSeconds& w) const noexcept {
    return {{.kind = WaitKind::ScaledTime, .seconds = w.seconds}};
  }
  WaitAwaiter await_transform(const WaitForSecondsRealtime& w) const noexcept {
    return {{.kind = WaitKind::RealTime, .seconds = w.seconds}};
  }
  WaitAwaiter await_transform(const WaitUntil& w) const noexcept {
    return {{.kind = WaitKind::Until, .predicate = &w.predicate}};
  }
  WaitAwaiter await_transform(const WaitWhile& w) const noexcept {
    return {{.kind = WaitKind::While, .predicate = &w.predicate}};
  }
  NestedAwaiter await_transform(Routine&& routine) const noexcept { return {std::move(routine)}; }
  HandleAwaiter await_transform(const Coroutine& handle) const { return {handle}; }
  template <std::derived_from<AsyncOperation> T>
  OperationAwaiter await_transform(std::shared_ptr<T> operation) const {
    return {std::move(operation)};
  }
};

}  // namespace detail
}  // namespace engine

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"

namespace engine {

// Runs the started routines of one engine. A routine runs at once up to its
// first suspension; after that it resumes in the routine phase of a frame,
// in start order. A routine with an owner stops (its frame destroyed, never
// resumed) once the owner is torn down or its object is inactive in the
// hierarchy; disabling the owner alone does not stop it.
class RoutineScheduler : public EngineService {
 public:
  static constexpr ServiceOrder kOrder = ServiceOrder::Routines;
  RoutineScheduler() = default;
  ~RoutineScheduler() override;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // An owner must be on an object active in the hierarchy; system code that
  // owns no component passes none.
  Coroutine Start(Routine routine, Component* owner = nullptr);
  // A routine that stops itself ends at its next suspension.
  void Stop(const Coroutine& routine);
  void StopAll(const Component* owner);

  void OnPhase(FramePhase phase) override;

 private:
  using Task = detail::RoutineTask;
  void Tick();
  void Step(Task& task);
  void Arm(Task& task);
  void Kill(Task& task);
  void End(Task& task);
  void Compact();

  std::vector<std::shared_ptr<Task>> tasks_;
  bool has_ended_ = false;
  bool ticking_ = false;
};

}  // namespace engine

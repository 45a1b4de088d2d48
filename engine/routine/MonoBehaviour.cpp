/*
 * Passes the component to the scheduler as its routines' owner, which StopAllCoroutines later
 * matches on; both stop calls do nothing when no scheduler is found.
 */
#include "engine/routine/MonoBehaviour.h"

#include "engine/routine/RoutineScheduler.h"

namespace engine {

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
  return Engine::Current().Service<RoutineScheduler>().Start(std::move(routine), this);
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
  if (auto* scheduler = Engine::Current().FindService<RoutineScheduler>()) scheduler->Stop(routine);
}

void MonoBehaviour::StopAllCoroutines() {
  if (auto* scheduler = Engine::Current().FindService<RoutineScheduler>()) scheduler->StopAll(this);
}

}  // namespace engine

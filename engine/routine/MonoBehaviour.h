#pragma once
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

// A component that runs routines. Its routines stop when it is torn down or
// its object becomes inactive in the hierarchy, not when it is disabled. The
// frame of a stopped routine may be destroyed after its owner is gone: a
// routine's locals must not reach the owner from their destructors.
class MonoBehaviour : public Component {
 public:
  const char* TypeName() const override { return "MonoBehaviour"; }

  // Runs the routine up to its first suspension before returning.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();
};

}  // namespace engine

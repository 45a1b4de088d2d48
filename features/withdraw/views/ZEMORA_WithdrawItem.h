#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "features/withdraw/WithdrawItemStateMachine.h"

namespace engine {
class Animator;
}

namespace zemora {

class ZEMORA_WithdrawView;

// One option card on the withdraw screen. Its states are ticked every
// second of real time while it lives.
class ZEMORA_WithdrawItem : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_WithdrawItem";
  const char* TypeName() const override { return kTypeName; }

  void Init(ZEMORA_WithdrawView* view, int optionId);
  void PlayAnim(const std::string& trigger);
  WithdrawItemStateMachine* machine() const { return machine_.get(); }

  ZEMORA_WithdrawView* parentView = nullptr;

 private:
  engine::Routine TickEverySecond();
  std::unique_ptr<WithdrawItemStateMachine> machine_;
  engine::Handle<engine::Animator> animator_;
};

}  // namespace zemora

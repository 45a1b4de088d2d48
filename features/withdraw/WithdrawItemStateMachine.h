#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "features/withdraw/WithdrawRecords.h"

namespace zemora {

class WithdrawItemStateMachine;

// One state of an option card, a component on its own object.
class ZEMORA_StateObject : public engine::MonoBehaviour {
 public:
  // Keeps both and hides the object.
  virtual void Init(WithdrawItemStateMachine* owner, WithdrawItemState stands);
  virtual void EnterState() = 0;
  virtual void ExitState() = 0;
  virtual void UpdateState() = 0;

  WithdrawItemStateMachine* machine = nullptr;
  WithdrawItemState state = WithdrawItemState::Condition;
};

// Drives one option card over its states; the card owns it.
class WithdrawItemStateMachine {
 public:
  // playAnim sets a trigger on the card's animator.
  WithdrawItemStateMachine(int optionId, std::function<void(const std::string&)> playAnim);

  // A second object for the same state is ignored.
  void AddState(WithdrawItemState state, ZEMORA_StateObject* object);
  // Enters without leaving anything.
  void StartState(WithdrawItemState state);
  // Leaves the current state, reads the record again, enters the new one.
  void ChangeState(WithdrawItemState state);
  void Tick();
  ZEMORA_StateObject* current() const { return current_.Get(); }

  int optionId = 0;
  WithdrawData data;
  std::optional<WithdrawLevelConfig> option;
  std::function<void(const std::string&)> playAnim;

 private:
  std::map<WithdrawItemState, engine::Handle<ZEMORA_StateObject>> states_;
  engine::Handle<ZEMORA_StateObject> current_;
};

}  // namespace zemora

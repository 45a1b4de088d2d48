#include "features/withdraw/WithdrawItemStateMachine.h"

#include "engine/core/GameObject.h"
#include "features/withdraw/WithdrawManager.h"

namespace zemora {

void ZEMORA_StateObject::Init(WithdrawItemStateMachine* owner, WithdrawItemState stands) {
  machine = owner;
  state = stands;
  gameObject()->SetActive(false);
}

WithdrawItemStateMachine::WithdrawItemStateMachine(int id, std::function<void(const std::string&)> anim)
    : optionId(id), playAnim(std::move(anim)) {
  auto manager = WithdrawManager::Instance();
  data = manager->GetWithdrawData(id);
  if (const WithdrawLevelConfig* level = manager->GetWithdrawOption(id)) option = *level;
}

void WithdrawItemStateMachine::AddState(WithdrawItemState state, ZEMORA_StateObject* object) {
  if (!object || states_.count(state)) return;
  states_[state] = object;
  object->Init(this, state);
}

void WithdrawItemStateMachine::StartState(WithdrawItemState state) {
  auto it = states_.find(state);
  if (it == states_.end() || !it->second) return;
  current_ = it->second;
  current_->EnterState();
}

void WithdrawItemStateMachine::ChangeState(WithdrawItemState state) {
  auto it = states_.find(state);
  if (it == states_.end() || !it->second) return;
  if (ZEMORA_StateObject* leaving = current_.Get()) leaving->ExitState();
  data = WithdrawManager::Instance()->GetWithdrawData(optionId);
  current_ = it->second;
  current_->EnterState();
}

void WithdrawItemStateMachine::Tick() {
  if (ZEMORA_StateObject* now = current_.Get()) now->UpdateState();
}

}  // namespace zemora

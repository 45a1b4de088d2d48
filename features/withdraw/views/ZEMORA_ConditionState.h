#pragma once
#include <functional>
#include <vector>

#include "app/views/IGGView.h"
#include "engine/core/Object.h"
#include "features/withdraw/WithdrawItemStateMachine.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace zemora {

class ZEMORA_WithdrawItemCondition;

// An option's conditions and the button that starts its withdraw: the
// account form when there is no account, the verification code once, then
// the confirmation, which pays. One path runs at a time; the confirmation
// checks again that the option is open, met and affordable before paying.
class ZEMORA_ConditionState : public ZEMORA_StateObject {
 public:
  static constexpr const char* kTypeName = "ZEMORA_ConditionState";
  const char* TypeName() const override { return kTypeName; }

  void Init(WithdrawItemStateMachine* owner, WithdrawItemState stands) override;
  void EnterState() override;
  void ExitState() override;
  void UpdateState() override;

  void OnClick();
  bool ready = false;
  int conditionCount = 0;
  bool pathInProgress = false;

  std::vector<engine::Handle<ZEMORA_WithdrawItemCondition>> conditionsObj;
  engine::Handle<engine::Text> TMP_Amount;
  engine::Handle<engine::GameObject> GameObj_Finger;
  engine::Handle<engine::Button> button;

 private:
  void SendTaskFinishOnce();
  void CheckAccount();
  void CheckReady();
  void CheckVerification();
  void Confirm();
  void Pay();
  template <class TView>
  void Open(std::function<void(QOR::ViewResult)> on);
  void EndPath() { pathInProgress = false; }
  int step_ = 0;
};

}  // namespace zemora

/*
 * Declares the state a card stands in once its option is done; the views are held as handles and
 * looked up in Init.
 */
#pragma once
#include "engine/core/Object.h"
#include "features/withdraw/WithdrawItemStateMachine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zemora {

// A done option: its amount and the payout method's icon.
class ZEMORA_CompeleteState : public ZEMORA_StateObject {
 public:
  static constexpr const char* kTypeName = "ZEMORA_CompeleteState";
  // The option id is appended, so option 3 is stored under "First Completion_3".
  static constexpr const char* kFirstCompletionKey = "First Completion_";
  const char* TypeName() const override { return kTypeName; }

  void Init(WithdrawItemStateMachine* owner, WithdrawItemState stands) override;
  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}

  // Stays empty when the card has no child of this name.
  engine::Handle<engine::Text> TMP_Amount;
  engine::Handle<engine::Image> Image_Type;

 private:
  void ShowTypeIcon();
};

}  // namespace zemora

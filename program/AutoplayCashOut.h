#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "program/AppOptions.h"

namespace engine {
class Component;
class InputField;
class RectTransform;
}  // namespace engine

namespace zemora {

class ZEMORA_ConfirmAccountView;
class ZEMORA_FillAccountView;
class ZEMORA_VerificationCodeView;
class ZEMORA_WithdrawView;

// Autoplay's cash-out turns: once the next option's conditions are met it
// presses the withdraw entrance, then on the screen the ready card; on the
// account form the method's toggle, the fields (typing the account) and
// Submit; on the verification view the field, typing the code it reads off
// the picture, and Confirm; on the confirmation Submit. A screen with
// nothing ready is closed. One press a turn, as a player would.
class AutoplayCashOut : public engine::EngineService {
 public:
  // Pix asks for the holder's name too.
  static constexpr const char* kTestName = "Autoplay Player";

  // Presses the middle of a UI element; the text names it in the log.
  using PressOnUi = std::function<void(const engine::RectTransform&, const std::string&)>;

  static void Start(engine::Engine& engine, PayoutAccount account);
  // One turn: false when the cash-out wants nothing pressed.
  bool Press(const PressOnUi& press);

 private:
  bool OnVerification(ZEMORA_VerificationCodeView& view);
  bool OnConfirmation(ZEMORA_ConfirmAccountView& view);
  bool OnAccountForm(ZEMORA_FillAccountView& view);
  bool OnWithdrawScreen(ZEMORA_WithdrawView& view);
  bool OnEntrance();
  bool PressOn(const engine::Component* target, const std::string& what) const;
  bool TypeInto(engine::InputField* field, const std::string& text, const std::string& what) const;

  PayoutAccount account_;
  PressOnUi press_;
  // Set when the form offers no method of the account's type: no more tries.
  bool gaveUp_ = false;
};

}  // namespace zemora

#pragma once
#include <string>

#include "app/views/ZEMORA_GGView.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace zemora {

class ZEMORA_PrefabBinder;

// A four-digit code drawn in mixed colours, sizes and places that the player
// types back: a check that a person is there, not a secret (it never leaves
// the device). Confirm reports BusinessCompleted or BusinessFailed.
class ZEMORA_VerificationCodeView : public QOR::ZEMORA_GGView<ZEMORA_VerificationCodeView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_VerificationCodeView";
  static constexpr std::size_t kDigits = 4;

  void Start() override;
  void Generate();
  void OnInputChanged(const std::string& text);
  void OnConfirm();
  void OnRenew();
  void OnClose();

  std::string expectedCode = "uncreated";
  engine::Handle<engine::InputField> input;
  engine::Handle<engine::Button> confirmButton;

 private:
  ZEMORA_PrefabBinder* binder_ = nullptr;
};

}  // namespace zemora

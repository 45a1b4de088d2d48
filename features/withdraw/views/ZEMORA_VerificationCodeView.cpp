/*
 * Draws a random four-digit code and checks what the player types against it. Start wires the
 * buttons and the input, then Generate stores the code in expectedCode and draws it. Every input
 * change decides whether Confirm can be pressed, and OnConfirm compares the text with
 * expectedCode, reports the outcome through the callback and closes.
 */
#include "features/withdraw/views/ZEMORA_VerificationCodeView.h"

#include "app/storage/LocalizedTerms.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "app/views/ZEMORA_ToastView.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/withdraw/WithdrawTexts.h"
#include "sdk/QORSDK.h"

namespace zemora {
namespace {

// Code points, not bytes.
std::size_t Characters(const std::string& text) {
  std::size_t n = 0;
  // In UTF-8 a byte of the form 10xxxxxx continues a character, so it adds nothing: "12é" is four
  // bytes but counts as three, and Confirm stays off.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

void ZEMORA_VerificationCodeView::Start() {
  engine::AudioManager::PlaySound(withdraw_sound::kPopup);
  binder_ = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder_) {
    engine::Log::Error("ZEMORA_VerificationCodeView has no ZEMORA_PrefabBinder");
    return;
  }
  binder_->Init();
  confirmButton = binder_->SetButton("Button_Confirm", [this] { OnConfirm(); });
  binder_->SetButton("Button_Renew", [this] { OnRenew(); });
  binder_->SetButton("Button_Close", [this] { OnClose(); });
  input = binder_->GetObj<engine::InputField>("InputField_VerificationCode");
  Generate();
  if (input) input->onValueChanged.Add([this](const std::string& text) { OnInputChanged(text); });
  // Run once by hand, because no change event has come yet, so that Confirm starts in the state
  // that suits the field's text.
  OnInputChanged(input ? input->text() : std::string());
  QOR::QORSDK::Instance().Track("redeem_code_open");
}

void ZEMORA_VerificationCodeView::Generate() {
  // The lower bound of 1000 rules out leading zeros, so the string has exactly kDigits characters
  // and substr below stays in range. The code is set even when there is nothing to draw it on.
  expectedCode = std::to_string(engine::Random::Range(1000, 9999));
  auto* holder = binder_ ? binder_->GetObj<engine::GameObject>("Image_VerificationCode") : nullptr;
  if (!holder) return;
  auto digits = holder->GetComponentsInChildren<engine::Text>(true);
  float x = 20;
  for (std::size_t i = 0; i < digits.size() && i < kDigits; ++i) {
    engine::Text* digit = digits[i];
    digit->set_text(expectedCode.substr(i, 1));
    digit->set_color({engine::Random::value(), engine::Random::value(), engine::Random::value(), 1});
    digit->set_fontSize(static_cast<float>(engine::Random::Range(40, 70)));
    // x adds up across the digits, which keeps them in reading order: steps of 30 and 45 put the
    // first two at 50 and 95.
    x += static_cast<float>(engine::Random::Range(20, 50));
    if (auto* rect = digit->gameObject()->GetComponent<engine::RectTransform>()) {
      rect->set_anchoredPosition({x, static_cast<float>(engine::Random::Range(-20, 20))});
    }
  }
}

void ZEMORA_VerificationCodeView::OnInputChanged(const std::string& text) {
  if (auto* button = confirmButton.Get()) button->set_interactable(Characters(text) == kDigits);
}

void ZEMORA_VerificationCodeView::OnConfirm() {
  engine::AudioManager::PlaySound(withdraw_sound::kClick);
  if (input && input->text() == expectedCode) {
    QOR::QORSDK::Instance().Track("redeem_code_pass");
    QOR::InvokeViewCallback(callback, QOR::ViewResult::BusinessCompleted);
  } else {
    QOR::ZEMORA_ToastView::Show(LocalizedTerms::Toast::VerificationCodeError(), 1);
    QOR::InvokeViewCallback(callback, QOR::ViewResult::BusinessFailed);
  }
  // Both outcomes end here, so a wrong code closes the view too; the result is reported before
  // closing.
  Close();
}

void ZEMORA_VerificationCodeView::OnRenew() {
  engine::AudioManager::PlaySound(withdraw_sound::kClick);
  Generate();
}

void ZEMORA_VerificationCodeView::OnClose() {
  engine::AudioManager::PlaySound(withdraw_sound::kClickClose);
  QOR::QORSDK::Instance().Track("redeem_code_close");
  Close();
}

}  // namespace zemora

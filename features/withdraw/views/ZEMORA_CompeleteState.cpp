/*
 * Draws an option whose withdrawal is done and plays its completion animation the first time only.
 * Init finds the children and writes the amount, which does not change later; EnterState announces
 * the completion, shows the card and consults a stored flag before animating.
 */
#include "features/withdraw/views/ZEMORA_CompeleteState.h"

#include "app/framework/EventCenter.h"
#include "app/storage/PrefsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/withdraw/WithdrawManager.h"
#include "features/withdraw/WithdrawTexts.h"
#include "game/economy/GameEvents.h"

namespace zemora {

void ZEMORA_CompeleteState::Init(WithdrawItemStateMachine* owner, WithdrawItemState stands) {
  ZEMORA_StateObject::Init(owner, stands);
  if (engine::Transform* t = transform()->Find("TMP_Amount"))
    TMP_Amount = t->gameObject()->GetComponent<engine::Text>();
  if (engine::Transform* t = transform()->Find("Image_Type"))
    Image_Type = t->gameObject()->GetComponent<engine::Image>();
  if (TMP_Amount) TMP_Amount->set_text(FormatCashWithSymbol(machine->data.amount));
  ShowTypeIcon();
}

void ZEMORA_CompeleteState::ShowTypeIcon() {
  auto* image = Image_Type.Get();
  if (!image) return;
  const auto& info = machine->data.accountInfo;
  // Without an account there is no method to draw, so the image is hidden.
  image->gameObject()->SetActive(info.has_value());
  if (info) image->set_sprite(WithdrawManager::GetAccountTypeIcon(info->accType));
}

// The icon is shown again here: a card completed while the screen is open
// has its account only now.
void ZEMORA_CompeleteState::EnterState() {
  // Sent on each entry, unlike the animation event below, which goes out once per option.
  EventCenter::Send(WithdrawOptionCompleted);
  gameObject()->SetActive(true);
  ShowTypeIcon();
  const std::string key = kFirstCompletionKey + std::to_string(machine->optionId);
  // A missing flag reads as true, meaning not yet played. For option 3 the first entry stores
  // false, and later entries return here.
  if (!PrefsStore::GetBool(key, true)) return;
  PrefsStore::SetBool(key, false);
  if (machine->playAnim) machine->playAnim("Compelete");
  EventCenter::Send(CompletionAnimationStarted);
}

void ZEMORA_CompeleteState::ExitState() { gameObject()->SetActive(false); }

}  // namespace zemora

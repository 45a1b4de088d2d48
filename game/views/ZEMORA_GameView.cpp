/*
 * Binds the parts of the game's overlay and starts those that wait for their owner. Start needs
 * BindUi first, because the pointers it tests are filled there; each part that wasn't found is
 * skipped on its own.
 */
#include "game/views/ZEMORA_GameView.h"

#include "app/startup/ZEMORA_UIRoots.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "features/withdraw/views/ZEMORA_WithdrawEntrance.h"
#include "game/views/ZEMORA_CurrencyToast.h"
#include "game/views/ZEMORA_PropButton.h"
#include "game/views/ZEMORA_SettingView.h"

namespace zemora {

void ZEMORA_GameView::Start() {
  BindUi();
  if (currencyToast) currencyToast->Init();
  if (propButton) propButton->Init();
  // The bound object only serves as the parent under which the entrance is created.
  if (withdrawEntrance) ZEMORA_WithdrawEntrance::Create(withdrawEntrance->transform());
}

void ZEMORA_GameView::BindUi() {
  binder = GetComponent<ZEMORA_PrefabBinder>();
  // With no binder every pointer stays null, so Start then initialises nothing and the settings
  // button gets no handler.
  if (!binder) {
    engine::Log::Error("ZEMORA_GameView has no ZEMORA_PrefabBinder");
    return;
  }
  binder->Init();
  settingButton = binder->SetButton("Button_Setting", [this] { OnSettingClicked(); });
  currencyToast = binder->GetObj<ZEMORA_CurrencyToast>("CurrencyToast_Currency");
  comboShow = binder->GetObj<engine::GameObject>("ComboShow_Combo");
  propButton = binder->GetObj<ZEMORA_PropButton>("PropButton_Button_Refresh");
  withdrawEntrance = binder->GetObj<engine::GameObject>("WithdrawEntrance");
  topBg = binder->GetObj<engine::GameObject>("GameObj_Image_TopBg");
}

void ZEMORA_GameView::OnSettingClicked() {
  engine::AudioManager::PlaySound("click");
  // Without a root the press only plays its sound.
  if (auto* root = QOR::ZEMORA_RewardUIRoot::Instance()) root->AddView<ZEMORA_SettingView>();
}

}  // namespace zemora

/*
 * Drives a settings view whose three switches are kept in LocalData. Start looks up the widgets
 * through the prefab binder, hides both panels, hooks the toggles to the On...Changed methods and
 * then pushes the stored values through them. A later change takes the same route: the handler
 * updates the audio or haptics setting, stores the value and plays a click. The panel buttons show
 * or hide their panel, while the close button plays the closing animation.
 */
#include "game/views/ZEMORA_SettingView.h"

#include "app/storage/LocalData.h"
#include "app/ui/CustomToggle.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Toggle.h"

namespace zemora {
namespace {

// A toggle fires its handlers by itself when its value changes; set quietly,
// they run exactly once here.
void Apply(QOR::CustomToggle* toggle, bool on) {
  // A toggle the binder did not supply is passed over, so the others are still set.
  if (!toggle || !toggle->tg) return;
  toggle->tg->SetIsOnWithoutNotify(on);
  toggle->tg->onValueChanged.Invoke(on);
}

void Show(engine::GameObject* panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

}  // namespace

void ZEMORA_SettingView::Start() {
  BindUi();
  Show(privatePanel, false);
  Show(userPanel, false);
  if (musicToggle) musicToggle->Init([this](bool on) { OnMusicChanged(on); });
  if (soundToggle) soundToggle->Init([this](bool on) { OnSoundChanged(on); });
  if (vibrateToggle) vibrateToggle->Init([this](bool on) { OnVibrateChanged(on); });
  // The handlers must be in place before these calls, because Apply invokes them with the stored
  // value to bring audio and haptics in line with it.
  Apply(musicToggle, LocalData::GetMusicOn());
  Apply(soundToggle, LocalData::GetSoundEffectsOn());
  Apply(vibrateToggle, LocalData::GetVibrateOn());
}

void ZEMORA_SettingView::BindUi() {
  auto* binder = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder) {
    engine::Log::Error("ZEMORA_SettingView has no ZEMORA_PrefabBinder");
    return;
  }
  binder->Init();
  privatePanel = binder->GetObj<engine::GameObject>("GameObj_Image_Private");
  userPanel = binder->GetObj<engine::GameObject>("GameObj_Image_User");
  musicToggle = binder->GetObj<QOR::CustomToggle>("Toggle_Music");
  soundToggle = binder->GetObj<QOR::CustomToggle>("Toggle_SoundEffect");
  vibrateToggle = binder->GetObj<QOR::CustomToggle>("Toggle_Vibrate");
  animator = binder->GetObj<engine::Animator>("Animator_SettingView");
  // The panel pointer is copied when the button is set up, so both panels must be looked up before
  // the calls below.
  auto panelButton = [binder](const char* name, engine::GameObject* panel, bool open) {
    binder->SetButton(name, [panel, open] {
      engine::AudioManager::PlaySound(open ? "click" : "clickClose");
      Show(panel, open);
    });
  };
  panelButton("Button_Private", privatePanel, true);
  panelButton("Button_PrivateClose", privatePanel, false);
  panelButton("Button_User", userPanel, true);
  panelButton("Button_UserClose", userPanel, false);
  closeButton = binder->SetButton("Button_Close", [this] {
    engine::AudioManager::PlaySound("clickClose");
    QOR::PlayCloseAnimation(*this, animator);
  });
}

void ZEMORA_SettingView::OnMusicChanged(bool on) {
  engine::AudioManager::set_musicOn(on);
  LocalData::SetMusicOn(on);
  engine::AudioManager::PlaySound("click");
}

void ZEMORA_SettingView::OnSoundChanged(bool on) {
  engine::AudioManager::set_soundOn(on);
  LocalData::SetSoundEffectsOn(on);
  engine::AudioManager::PlaySound("click");
}

void ZEMORA_SettingView::OnVibrateChanged(bool on) {
  LocalData::SetVibrateOn(on);
  engine::Haptics::SetHapticsActive(on);
  engine::AudioManager::PlaySound("click");
}

}  // namespace zemora

#pragma once
#include "app/views/ZEMORA_GGView.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace QOR {
class CustomToggle;
}

namespace zemora {

// The settings popup: music, sound and vibration switches, stored and
// applied as they change, and two information panels.
class ZEMORA_SettingView : public QOR::ZEMORA_GGView<ZEMORA_SettingView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_SettingView";

  // The stored switches are applied once more as the view opens.
  void Start() override;
  void BindUi();
  void OnMusicChanged(bool on);
  void OnSoundChanged(bool on);
  void OnVibrateChanged(bool on);

  engine::GameObject* privatePanel = nullptr;
  engine::GameObject* userPanel = nullptr;
  QOR::CustomToggle* musicToggle = nullptr;
  QOR::CustomToggle* soundToggle = nullptr;
  QOR::CustomToggle* vibrateToggle = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Animator* animator = nullptr;
};

}  // namespace zemora

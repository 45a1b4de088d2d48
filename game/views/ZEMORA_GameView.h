#pragma once
#include "app/views/ZEMORA_GGView.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace zemora {

class ZEMORA_PrefabBinder;
class ZEMORA_CurrencyToast;
class ZEMORA_PropButton;

// The heads-up layer over the board for the whole run: cash counter, combo
// banner, refresh prop, withdraw entrance and the settings button. The stage
// chest, the watermelon counter and the H5 entrance in its template start
// themselves.
class ZEMORA_GameView : public QOR::ZEMORA_GGView<ZEMORA_GameView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_GameView";

  void Start() override;
  void BindUi();
  void OnSettingClicked();

  ZEMORA_PrefabBinder* binder = nullptr;
  engine::Button* settingButton = nullptr;
  ZEMORA_CurrencyToast* currencyToast = nullptr;
  engine::GameObject* comboShow = nullptr;
  ZEMORA_PropButton* propButton = nullptr;
  engine::GameObject* withdrawEntrance = nullptr;
  engine::GameObject* topBg = nullptr;
};

}  // namespace zemora

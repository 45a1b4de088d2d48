#pragma once
#include "app/views/ZEMORA_GGView.h"

namespace engine {
class Button;
}

namespace zemora {

class ZEMORA_PrefabBinder;

// The start screen over the board: Play closes it.
class ZEMORA_MainView : public QOR::ZEMORA_GGView<ZEMORA_MainView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_MainView";

  void Start() override;
  void BindUi();
  void OnPlayClicked();

  ZEMORA_PrefabBinder* binder = nullptr;
  engine::Button* playButton = nullptr;
};

}  // namespace zemora

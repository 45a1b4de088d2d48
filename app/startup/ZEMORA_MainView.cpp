/*
 * Binds the play button through the prefab binder when the start screen starts; a click sounds and
 * closes the view, and without a binder the button stays unbound.
 */
#include "app/startup/ZEMORA_MainView.h"

#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"

namespace zemora {

void ZEMORA_MainView::Start() { BindUi(); }

void ZEMORA_MainView::BindUi() {
  binder = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder) {
    engine::Log::Error("ZEMORA_MainView has no ZEMORA_PrefabBinder");
    return;
  }
  binder->Init();
  playButton = binder->SetButton("Button_Play", [this] { OnPlayClicked(); });
}

void ZEMORA_MainView::OnPlayClicked() {
  engine::AudioManager::PlaySound("click");
  Close();
}

}  // namespace zemora

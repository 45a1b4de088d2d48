/*
 * Wires the star buttons to two outcomes: five stars closes the view and asks for the store
 * review, while the other two buttons just close it.
 */
#include "game/views/ZEMORA_RateUsView.h"

#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "sdk/device/QORDeviceMgr.h"

namespace zemora {

void ZEMORA_RateUsView::Start() {
  auto* binder = GetComponent<ZEMORA_PrefabBinder>();
  // Without a binder no button gets a handler and animator stays null.
  if (!binder) {
    engine::Log::Error("ZEMORA_RateUsView has no ZEMORA_PrefabBinder");
    return;
  }
  binder->Init();
  animator = binder->GetObj<engine::Animator>("Animator_RateUsView");
  fiveStarButton = binder->SetButton("Button_FiveStar", [this] { OnFiveStars(); });
  binder->SetButton("Button_OneToFourStar", [this] { OnClose(); });
  binder->SetButton("Button_Close", [this] { OnClose(); });
}

void ZEMORA_RateUsView::OnFiveStars() {
  // Closing is started first, then the review is requested.
  OnClose();
  QOR::QORDeviceMgr::ShowAppReview();
}

void ZEMORA_RateUsView::OnClose() { QOR::PlayCloseAnimation(*this, animator); }

}  // namespace zemora

#pragma once
#include "app/views/ZEMORA_GGView.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace zemora {

// The star choice, queued once the balance passes its threshold: five stars
// asks the device for the store's review page, fewer only close.
class ZEMORA_RateUsView : public QOR::ZEMORA_GGView<ZEMORA_RateUsView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_RateUsView";

  void Start() override;
  void OnFiveStars();
  void OnClose();

  engine::Button* fiveStarButton = nullptr;
  engine::Animator* animator = nullptr;
};

}  // namespace zemora

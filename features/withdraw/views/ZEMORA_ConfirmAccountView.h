#pragma once
#include "app/views/ZEMORA_GGView.h"

namespace zemora {

class ZEMORA_PrefabBinder;

// Shows the selected payout account before paying: Submit reports
// BusinessCompleted, Cancel BusinessFailed.
class ZEMORA_ConfirmAccountView : public QOR::ZEMORA_GGView<ZEMORA_ConfirmAccountView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_ConfirmAccountView";
  static constexpr float kPixHeight = 770;
  static constexpr float kOtherHeight = 650;

  void Start() override;
  void OnCancel();
  void OnSubmit();

 private:
  ZEMORA_PrefabBinder* binder_ = nullptr;
};

}  // namespace zemora

#pragma once
#include "app/ZEMORA_GGView.h"

namespace zemora {

// A bare overlay on the game root that hosts the withdraw entrance until the
// game view hosts it itself.
class ZEMORA_WithdrawEntranceHost : public QOR::ZEMORA_GGView<ZEMORA_WithdrawEntranceHost> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_WithdrawEntranceHost";
  void Start() override;
};

}  // namespace zemora

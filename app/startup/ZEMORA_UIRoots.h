#pragma once
#include "app/views/ZEMORA_GGRoot.h"

namespace QOR {

// The game layer: loading view, game view, start screen.
class ZEMORA_GameUIRoot : public ZEMORA_GGRoot<ZEMORA_GameUIRoot> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_GameUIRoot";
};

// Popups and forms; every request plays "popup" when it is made, even for a
// queued popup still waiting behind another.
class ZEMORA_RewardUIRoot : public ZEMORA_GGRoot<ZEMORA_RewardUIRoot> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_RewardUIRoot";

 private:
  friend class ZEMORA_GGRoot<ZEMORA_RewardUIRoot>;
  void OnAddRequested();
};

// Short messages.
class ZEMORA_ToastUIRoot : public ZEMORA_GGRoot<ZEMORA_ToastUIRoot> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_ToastUIRoot";
};

}  // namespace QOR

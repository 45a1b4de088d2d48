#pragma once
#include "app/ZEMORA_GGView.h"

// Stand-ins for the classes the start-up road calls that are not built yet.
// Each completes at once and logs what it stands in for; the class that
// replaces one removes it from here and from its callers.
namespace zemora::placeholder {

// ZEMORA_GameView: the board's view; of its own only the cash counter's Init
// and the withdraw entrance.
class ZEMORA_GameView : public QOR::ZEMORA_GGView<ZEMORA_GameView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_GameView";
  void Start() override;
};

void RegisterPlaceholderTypes();

}  // namespace zemora::placeholder

#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/EventData.h"

namespace zemora {

class ZEMORA_PieceSpawner;

// Turns a press on a ball into a board tap. A press over any UI graphic that
// takes rays never reaches the board.
class ZEMORA_Raycast : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_Raycast";

  // Off while a watermelon flies to its counter; true with every engine.
  static bool& canClick();
  // The tapped point, raised before the board handles the tap.
  static engine::Event<engine::Vector3>& RayCastEvent();

  const char* TypeName() const override { return kTypeName; }

  // board: where taps on balls go.
  void Initialize(ZEMORA_PieceSpawner* board);
  void Update() override;
  bool IsPointerOverUIObject(float x, float y);
  bool initialized() const { return initialized_; }

 private:
  engine::Handle<ZEMORA_PieceSpawner> board_;
  engine::PointerEventData eventData_;
  std::vector<engine::RaycastResult> results_;
  bool initialized_ = false;
};

}  // namespace zemora

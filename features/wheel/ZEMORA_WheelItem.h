#pragma once
#include "engine/routine/MonoBehaviour.h"
#include "game/config/GameConfigRecords.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zemora {

// One slot of the lucky wheel: shows its cash value and pays it.
class ZEMORA_WheelItem : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_WheelItem";

  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }

  void Init(const WheelSlot& slot);
  // Credits the slot's value; the coins fly once it is booked.
  void Settle();

  WheelSlot slot;
  engine::Image* icon = nullptr;
  engine::Text* valueText = nullptr;
};

}  // namespace zemora
